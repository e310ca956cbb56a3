/*
 * Checks the built release artifacts in the package folder: the Debian package's file list,
 * control fields and shared-library dependencies, then that the VST3 and LV2 plug-ins load and
 * keep ringing after an impulse. They are loaded from the unpacked package, from a per-user
 * install by the archive's install script, and from a CMake install under a temporary prefix.
 * Tests that write to disk do so inside TemporaryFolder instances whose destructors delete
 * everything. The install tests plant a file of the user's own first, so the uninstall can be
 * shown to remove exactly what was installed. External tools run through runCommand and are judged
 * by exit code and output.
 */
#include "support/Commands.h"
#include "support/FactoryPresets.h"
#include "support/HostBlocks.h"
#include "support/HostedPlugin.h"
#include "support/Lv2Host.h"
#include "support/Signals.h"
#include "support/TemporaryHome.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace
{
// Set at build time; the artifacts are looked for directly in this folder, not below it.
const juce::File packageFolder (BREVANE_PACKAGE_DIR);

// Returns the single matching file, or a nonexistent File when none or several match, so the
// callers' existsAsFile assertion fails both when the artifact is missing and when stale builds of
// other versions sit beside it.
juce::File onlyFile (const juce::String& pattern)
{
    const auto found = packageFolder.findChildFiles (juce::File::findFiles, false, pattern);
    return found.size() == 1 ? found.getFirst() : juce::File();
}

/** A fresh folder, deleted with everything in it at the end. */
struct TemporaryFolder
{
    // The member initialiser below has already chosen the path when this body runs; the random
    // UUID keeps leftover or concurrent test folders apart.
    TemporaryFolder() { folder.createDirectory(); }
    ~TemporaryFolder() { folder.deleteRecursively(); }

    const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getChildFile ("BrevanePackageTest-" + juce::Uuid().toString());
};

// Looks only at the owner's execute bit.
bool isExecutable (const juce::File& file)
{
    const auto permissions = std::filesystem::status (file.getFullPathName().toStdString()).permissions();
    return (permissions & std::filesystem::perms::owner_exec) != std::filesystem::perms::none;
}

/** Every file below a folder, as paths relative to it, sorted, one a line. */
juce::String filesBelow (const juce::File& folder)
{
    // Only files are listed, not folders, so an empty folder left behind does not show here;
    // sort(false) is case-sensitive, which keeps the joined text stable for comparison.
    juce::StringArray paths;
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, true, "*"))
        paths.add (file.getRelativePathFrom (folder));
    paths.sort (false);
    return paths.joinIntoString ("\n");
}

/** The VST3 and the LV2 found under a root folder load, and an impulse through either leaves a reverb tail. */
void expectBothPluginsLoadFrom (const juce::File& vst3Bundle, const juce::File& lv2Bundle)
{
    // One second at 48 kHz, with the impulse a single full-scale sample at the start of both
    // channels.
    constexpr int samples = 48000;
    const auto impulse = []
    {
        auto signal = Signals::silence (2, samples);
        signal.setSample (0, 0, 1.0f);
        signal.setSample (1, 0, 1.0f);
        return signal;
    };

    // An ASSERT here returns from this helper only, so a failed load skips the rest of the helper
    // while the calling test carries on.
    const auto vst3 = HostedPlugin::load (48000.0, 512, vst3Bundle.getFullPathName());
    ASSERT_NE (vst3, nullptr) << vst3Bundle.getFullPathName();
    EXPECT_EQ (vst3->getName(), "Brevane");
    vst3->prepareToPlay (48000.0, 512);
    auto fromVst3 = impulse();
    processInBlocks (*vst3, fromVst3);
    // The energy is taken from the latter half of the buffer, well past the impulse at sample 0,
    // so only a tail still ringing half a second later passes.
    EXPECT_GT (Signals::energy (fromVst3, 0, samples / 2, samples / 2), 1.0e-6);

    // The LV2 bundle is loaded by its URI and given the whole buffer in one process call, unlike
    // the VST3, which is fed in blocks.
    Lv2Host lv2 (lv2Bundle, BREVANE_LV2_URI, 48000.0, 512);
    ASSERT_TRUE (lv2.isLoaded()) << lv2Bundle.getFullPathName();
    auto fromLv2 = impulse();
    lv2.process (fromLv2);
    EXPECT_GT (Signals::energy (fromLv2, 0, samples / 2, samples / 2), 1.0e-6);
}
} // namespace

TEST (Package, DebianPackageHoldsTheThreeFormatsWhereDebianKeepsThem)
{
    // The wildcard finds the package whatever its version; the next check then pins the name to
    // the version this build was configured with.
    const auto deb = onlyFile ("brevane_*_amd64.deb");
    ASSERT_TRUE (deb.existsAsFile()) << packageFolder.getFullPathName();
    EXPECT_EQ (deb.getFileName(), "brevane_" BREVANE_VERSION "_amd64.deb");
    std::cout << deb.getFileName() << ": " << deb.getSize() << " bytes\n";

    // dpkg-deb -c prints a tar-style listing, one entry per line ending in a ./-rooted path;
    // folder entries end in a slash and are skipped, and everything up to " ./" is dropped so
    // paths compare without the leading ./.
    const auto contents = runCommand ({ "dpkg-deb", "-c", deb.getFullPathName() });
    ASSERT_EQ (contents.exitCode, 0u) << contents.output;

    juce::StringArray paths;
    for (const auto& line : juce::StringArray::fromLines (contents.output))
        if (line.isNotEmpty() && ! line.endsWith ("/"))
            paths.add (line.fromFirstOccurrenceOf (" ./", false, false));

    for (const auto* expected :
         { "usr/lib/vst3/Brevane.vst3/Contents/x86_64-linux/Brevane.so", "usr/lib/lv2/Brevane.lv2/libBrevane.so",
           "usr/lib/lv2/Brevane.lv2/manifest.ttl", "usr/lib/lv2/Brevane.lv2/dsp.ttl", "usr/bin/brevane",
           "usr/share/applications/brevane.desktop", "usr/share/icons/hicolor/scalable/apps/brevane.svg",
           "usr/share/doc/brevane/copyright" })
        EXPECT_TRUE (paths.contains (expected)) << expected << "\n" << contents.output;

    // The factory presets: the LV2 ones inside the bundle, the VST3 ones where hosts look for a vendor's presets.
    EXPECT_TRUE (paths.contains ("usr/lib/lv2/Brevane.lv2/presets.ttl")) << contents.output;
    for (const auto& preset : factoryPresets())
        EXPECT_TRUE (paths.contains ("usr/share/vst3/presets/Varnhold/Brevane/" + preset.name + ".vstpreset"))
            << preset.name << "\n"
            << contents.output;

    // Nothing outside /usr, and the archive's own install script stays out of the package.
    for (const auto& path : paths)
    {
        EXPECT_TRUE (path.startsWith ("usr/")) << path;
        EXPECT_FALSE (path.endsWith ("install.sh")) << path;
    }

    // dpkg-deb -I prints the control fields indented by one space, hence the leading space and
    // trailing newline in each expected line, which stop one field matching inside a longer one.
    const auto info = runCommand ({ "dpkg-deb", "-I", deb.getFullPathName() });
    ASSERT_EQ (info.exitCode, 0u) << info.output;
    for (const auto* expected : { " Package: brevane\n", " Version: " BREVANE_VERSION "\n", " Architecture: amd64\n",
                                  " Section: sound\n", " Maintainer: Varnhold <support@varnhold-audio.com>\n" })
        EXPECT_TRUE (info.output.contains (expected)) << expected << "\n" << info.output;

    // dpkg-shlibdeps found what the binaries link: the C library, ALSA for the standalone, FreeType for text.
    const auto depends =
        info.output.fromFirstOccurrenceOf (" Depends: ", false, false).upToFirstOccurrenceOf ("\n", false, false);
    // Only the Depends line is searched, and each library must carry a version constraint; no JACK
    // library may be required.
    for (const auto* library : { "libc6 (>=", "libasound2 (>=", "libfreetype6 (>=", "libstdc++6 (>=" })
        EXPECT_TRUE (depends.contains (library)) << library << " in: " << depends;
    EXPECT_FALSE (depends.contains ("libjack")) << depends;
}

TEST (Package, PluginsLoadFromTheUnpackedDebianPackage)
{
    const auto deb = onlyFile ("brevane_*_amd64.deb");
    ASSERT_TRUE (deb.existsAsFile());

    // dpkg-deb -x only extracts the files under the given root, so every installed path is checked
    // relative to root.folder.
    const TemporaryFolder root;
    const auto unpacked = runCommand ({ "dpkg-deb", "-x", deb.getFullPathName(), root.folder.getFullPathName() });
    ASSERT_EQ (unpacked.exitCode, 0u) << unpacked.output;

    expectBothPluginsLoadFrom (root.folder.getChildFile ("usr/lib/vst3/Brevane.vst3"),
                               root.folder.getChildFile ("usr/lib/lv2/Brevane.lv2"));

    EXPECT_TRUE (isExecutable (root.folder.getChildFile ("usr/bin/brevane")));
    const auto desktopEntry = root.folder.getChildFile ("usr/share/applications/brevane.desktop").loadFileAsString();
    // The surrounding newlines make each match a whole line, so a longer Exec or Icon value fails.
    EXPECT_TRUE (desktopEntry.contains ("\nExec=/usr/bin/brevane\n")) << desktopEntry;
    EXPECT_TRUE (desktopEntry.contains ("\nIcon=brevane\n")) << desktopEntry;

    const auto copyright = root.folder.getChildFile ("usr/share/doc/brevane/copyright").loadFileAsString();
    EXPECT_TRUE (copyright.contains ("License: OFL-1.1")) << copyright;
    EXPECT_TRUE (copyright.contains ("SIL OPEN FONT LICENSE Version 1.1")) << copyright;
}

TEST (Package, ArchiveInstallsForOneUserAndUninstallsExactlyThat)
{
    const auto archive = onlyFile ("Brevane-*-linux-x86_64.tar.gz");
    ASSERT_TRUE (archive.existsAsFile()) << packageFolder.getFullPathName();
    std::cout << archive.getFileName() << ": " << archive.getSize() << " bytes\n";

    const TemporaryFolder unpackedRoot;
    const auto unpacked =
        runCommand ({ "tar", "-xzf", archive.getFullPathName(), "-C", unpackedRoot.folder.getFullPathName() });
    ASSERT_EQ (unpacked.exitCode, 0u) << unpacked.output;
    // The archive's top folder is expected to be its file name without .tar.gz, which is where
    // install.sh is looked for.
    const auto folder =
        unpackedRoot.folder.getChildFile (archive.getFileName().upToLastOccurrenceOf (".tar.gz", false, false));
    ASSERT_TRUE (isExecutable (folder.getChildFile ("install.sh")));

    // The user's home, touched by nothing but the install script; the plug-ins this test loads keep their
    // preferences in a home of their own.
    const TemporaryFolder usersHome;
    const auto& home = usersHome.folder;
    const TemporaryHome testsHome;
    const auto script = [&] (const juce::StringArray& arguments)
    {
        // XDG_DATA_HOME is removed and HOME pointed at the temporary home, so the script installs
        // inside that folder and never into the real home of whoever runs the tests.
        juce::StringArray command { "env", "-u", "XDG_DATA_HOME", "HOME=" + home.getFullPathName(),
                                    folder.getChildFile ("install.sh").getFullPathName() };
        command.addArray (arguments);
        return runCommand (command);
    };

    // Something of the user's own beside ours must survive the uninstall.
    const auto usersOwn = home.getChildFile (".vst3/Other.vst3/Contents/x86_64-linux/Other.so");
    // An unrelated plug-in placed where ours will go, before the install.
    usersOwn.create();

    const auto installed = script ({});
    ASSERT_EQ (installed.exitCode, 0u) << installed.output;

    // Loading straight from the per-user plug-in folders shows the installed bundles are complete.
    expectBothPluginsLoadFrom (home.getChildFile (".vst3/Brevane.vst3"), home.getChildFile (".lv2/Brevane.lv2"));
    EXPECT_TRUE (isExecutable (home.getChildFile (".local/bin/brevane")));
    const auto desktopEntry = home.getChildFile (".local/share/applications/brevane.desktop").loadFileAsString();
    // The per-user desktop entry must name the binary by its absolute path inside this home.
    EXPECT_TRUE (desktopEntry.contains ("\nExec=" + home.getFullPathName() + "/.local/bin/brevane\n")) << desktopEntry;
    EXPECT_TRUE (home.getChildFile (".local/share/icons/hicolor/scalable/apps/brevane.svg").existsAsFile());
    for (const auto& preset : factoryPresets())
        EXPECT_TRUE (home.getChildFile (".vst3/presets/Varnhold/Brevane/" + preset.name + ".vstpreset").existsAsFile())
            << preset.name;

    const auto removed = script ({ "--uninstall" });
    ASSERT_EQ (removed.exitCode, 0u) << removed.output;
    // After the uninstall the home must hold exactly one file, the one planted before the install,
    // so a leftover file of ours or the loss of the user's own fails here.
    EXPECT_EQ (filesBelow (home), usersOwn.getRelativePathFrom (home));
}

TEST (Package, UserInstallIsUndoneByTheUninstallScript)
{
    // The install rules of the user install, under a stand-in prefix, then the documented uninstall.
    const TemporaryFolder root;
    // Planted inside the LV2 folder the install shares, so the uninstall must remove our bundle
    // without clearing the whole lib/lv2 folder.
    const auto usersOwn = root.folder.getChildFile ("lib/lv2/Other.lv2/manifest.ttl");
    usersOwn.create();

    // Only the plugins component is installed, with the prefix redirected to the temporary root,
    // so the build tree's install rules run without touching the system.
    const auto installed = runCommand ({ "cmake", "--install", BREVANE_BUILD_DIR, "--component", "plugins", "--prefix",
                                         root.folder.getFullPathName() });
    ASSERT_EQ (installed.exitCode, 0u) << installed.output;
    EXPECT_TRUE (root.folder.getChildFile ("lib/vst3/Brevane.vst3/Contents/x86_64-linux/Brevane.so").existsAsFile());
    EXPECT_TRUE (root.folder.getChildFile ("lib/lv2/Brevane.lv2/manifest.ttl").existsAsFile());
    EXPECT_TRUE (isExecutable (root.folder.getChildFile ("bin/brevane")));

    const TemporaryFolder listFolder;
    const auto list = listFolder.folder.getChildFile ("installed-files.txt");
    // CMake writes the list of files it installed for the component into the build folder; a copy
    // is handed to the script because the script deletes the list it is given, as the last check
    // shows, and the build's own list should stay.
    ASSERT_TRUE (juce::File (BREVANE_BUILD_DIR).getChildFile ("install_manifest_plugins.txt").copyFileTo (list));

    const auto removed = runCommand ({ BREVANE_SOURCE_DIR "/scripts/uninstall-plugin.sh", list.getFullPathName() });
    ASSERT_EQ (removed.exitCode, 0u) << removed.output;
    // Only the planted file may remain; the named folders are checked separately since filesBelow
    // would not see empty folders left behind.
    EXPECT_EQ (filesBelow (root.folder), usersOwn.getRelativePathFrom (root.folder));
    for (const auto* folder : { "lib/lv2/Brevane.lv2", "lib/vst3/Brevane.vst3", "share/doc/brevane" })
        EXPECT_FALSE (root.folder.getChildFile (folder).exists()) << folder;
    EXPECT_FALSE (list.exists());
}
