/*
 * Tests the preferences store: VH::PreferencesManager opened with an application name, the keys in
 * UserPreferences, and the custom colour helpers. The fixture gives each test a TemporaryHome, so
 * managers read and write home.preferencesFile() inside it, and managers opened in turn see each
 * other's saved values. Cases cover defaults without a file, immediate saving, case-insensitive
 * keys, malformed or out-of-range numbers, files and values the XML parser cannot handle, failed
 * saves, colour parsing, and another product name keeping its own file.
 */
#include "support/TemporaryHome.h"
#include "ui/UserPreferences.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
class Preferences : public ::testing::Test
{
protected:
    // Makes sure the parent folder exists, then writes the raw text over any previous file.
    void writeFile (const juce::String& text)
    {
        home.preferencesFile().getParentDirectory().createDirectory();
        ASSERT_TRUE (home.preferencesFile().replaceWithText (text));
    }

    /** A preferences file in JUCE's XML properties format holding one key. */
    void writeFileWith (const juce::String& key, const juce::String& value)
    {
        // PROPERTIES and VALUE with name and val attributes are the names JUCE's PropertiesFile
        // uses in its XML format.
        juce::XmlElement root ("PROPERTIES");
        auto* entry = root.createNewChildElement ("VALUE");
        entry->setAttribute ("name", key);
        entry->setAttribute ("val", value);
        writeFile (root.toString());
    }

    TemporaryHome home;
};

TEST_F (Preferences, WithoutAFileEveryKeyHasItsDefault)
{
    // readChoice takes the number of choices; the range cases below show valid values run from 1
    // to that count.
    VH::PreferencesManager preferences (UserPreferences::applicationName);

    EXPECT_EQ (preferences.read (UserPreferences::width), 400);
    EXPECT_EQ (preferences.readChoice (UserPreferences::theme, 11), 1);
    EXPECT_EQ (preferences.readChoice (UserPreferences::fps, 3), 2);

    const auto custom = UserPreferences::readCustomColours (preferences);
    EXPECT_EQ (custom.background, juce::Colour (0xff000000));
    EXPECT_EQ (custom.text, juce::Colour (0xffffffff));
    EXPECT_EQ (custom.dimmed, juce::Colour (0xff474747));
    EXPECT_EQ (custom.accent, juce::Colour (0xff999999));

    // Reading creates nothing on disk.
    EXPECT_FALSE (home.preferencesFile().exists());
}

TEST_F (Preferences, EveryWriteIsOnDiskAtOnceAndReadByTheNextStore)
{
    VH::PreferencesManager writer (UserPreferences::applicationName);
    writer.write (UserPreferences::width, 523);
    writer.write (UserPreferences::theme, 7);
    writer.write (UserPreferences::fps, 3);
    // Written in the order background, text, dimmed, accent, as readCustomColours returns them;
    // dimmed has zero alpha.
    UserPreferences::writeCustomColours (writer, { juce::Colour (0xff000000), juce::Colour (0xffffffff),
                                                   juce::Colour (0x00ff0000), juce::Colour (0xff1a2b3c) });

    // The writer is still open: what the next store sees was saved by each write itself.
    const auto xml = juce::XmlDocument::parse (home.preferencesFile());
    ASSERT_NE (xml, nullptr);
    // Three numbers plus four colours make seven VALUE elements.
    EXPECT_EQ (xml->getNumChildElements(), 7);

    VH::PreferencesManager reader (UserPreferences::applicationName);
    EXPECT_EQ (reader.read (UserPreferences::width), 523);
    EXPECT_EQ (reader.readChoice (UserPreferences::theme, 11), 7);
    EXPECT_EQ (reader.readChoice (UserPreferences::fps, 3), 3);

    // Colours are written as juce::Colour::toString writes them: lower-case, no leading zeros.
    EXPECT_EQ (reader.getUserSettings()->getValue ("custom_theme_accent"), "ff1a2b3c");
    // Zero alpha gives 00ff0000, written without its leading zeros as ff0000 and still read back
    // with alpha zero.
    EXPECT_EQ (reader.getUserSettings()->getValue ("custom_theme_dimmed"), "ff0000");
    EXPECT_EQ (UserPreferences::readCustomColours (reader).dimmed, juce::Colour (0x00ff0000));
}

TEST_F (Preferences, KeyNamesMatchWhateverTheirCase)
{
    // Stored as THEME yet read through the key theme.
    writeFileWith ("THEME", "5");

    VH::PreferencesManager preferences (UserPreferences::applicationName);
    EXPECT_EQ (preferences.readChoice (UserPreferences::theme, 11), 5);
}

TEST_F (Preferences, MalformedOrOutOfRangeNumbersFallBackToTheirDefaults)
{
    struct Case
    {
        const char* key;
        const char* stored;
        int expected;
    };

    // Width takes any whole number that fits an int, so trailing letters, empty text or a value
    // past int range give 400. Theme accepts 1..11 and fps 1..3; zero, negatives, fractions and
    // values above the count give the defaults 1 and 2. Surrounding spaces are allowed, as " 1 "
    // shows.
    const Case cases[] = {
        { "width", "640", 640 },
        { "width", "abc", 400 },
        { "width", "12abc", 400 },
        { "width", "", 400 },
        { "width", "99999999999", 400 },
        { "theme", "11", 11 },
        { "theme", "0", 1 },
        { "theme", "12", 1 },
        { "theme", "-3", 1 },
        { "theme", "2.5", 1 },
        { "fps", "3", 3 },
        { "fps", "4", 2 },
        { "fps", "seventy", 2 },
        { "fps", " 1 ", 1 },
    };

    for (const auto& c : cases)
    {
        // Each case overwrites the file and opens a fresh manager, so nothing carries over from
        // the previous case.
        writeFileWith (c.key, c.stored);
        VH::PreferencesManager preferences (UserPreferences::applicationName);

        const auto key = juce::String (c.key);
        const auto value = key == "width"   ? preferences.read (UserPreferences::width)
                           : key == "theme" ? preferences.readChoice (UserPreferences::theme, 11)
                                            : preferences.readChoice (UserPreferences::fps, 3);
        EXPECT_EQ (value, c.expected) << c.key << " = \"" << c.stored << "\"";
    }
}

TEST_F (Preferences, AFileThatIsNotXmlReadsAsEmptyAndIsReplacedByTheNextWrite)
{
    writeFile ("\x01\x02 this is not a preferences file <<<");

    VH::PreferencesManager preferences (UserPreferences::applicationName);
    EXPECT_EQ (preferences.read (UserPreferences::width), 400);
    EXPECT_EQ (preferences.readChoice (UserPreferences::theme, 11), 1);

    // The first write replaces the damaged file with valid XML holding the new value.
    preferences.write (UserPreferences::fps, 1);
    EXPECT_NE (juce::XmlDocument::parse (home.preferencesFile()), nullptr);
    EXPECT_EQ (VH::PreferencesManager (UserPreferences::applicationName).readChoice (UserPreferences::fps, 3), 1);
}

TEST_F (Preferences, AFileJuceCannotParseIsNeverReadAndReadsAsEmpty)
{
    const std::string damagedFiles[] = {
        // JUCE's XML parser would step past the end of this text: each 0xff promises three more bytes.
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n  <VALUE name=\"theme\" val=\"5\"/>\n"
        "  <VALUE name=\"fps\" val=\"\xff\xff\xff\"/>\n</PROPERTIES>\xff",
        // ...and would never return from this one: a processing instruction, then text.
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n  <VALUE name=\"theme\" val=\"5\"/>\n"
        "  <?pi?>text\n</PROPERTIES>",
    };

    for (const auto& damaged : damagedFiles)
    {
        home.preferencesFile().getParentDirectory().createDirectory();
        ASSERT_TRUE (home.preferencesFile().replaceWithData (damaged.data(), damaged.size()));

        // Both keys read their defaults although the text holds a readable theme of 5, so the file
        // is ignored whole, not read in part.
        VH::PreferencesManager preferences (UserPreferences::applicationName);
        EXPECT_EQ (preferences.readChoice (UserPreferences::theme, 11), 1) << damaged;
        EXPECT_EQ (preferences.readChoice (UserPreferences::fps, 3), 2) << damaged;

        // Writing afterwards must still leave a file the next manager reads.
        preferences.write (UserPreferences::theme, 4);
        EXPECT_EQ (VH::PreferencesManager (UserPreferences::applicationName).readChoice (UserPreferences::theme, 11), 4)
            << damaged;
    }
}

TEST_F (Preferences, AValueJuceCouldNotReadBackIsDroppedAndTheRestKept)
{
    // JUCE parses every value again when it saves, in case it holds XML: this one reads as "<a>&#x3", a reference
    // cut off by the end of the text, which its parser would read past.
    const std::string file = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n"
                             "  <VALUE name=\"theme\" val=\"5\"/>\n"
                             "  <VALUE name=\"fps\" val=\"&lt;a&gt;&amp;#x3\"/>\n</PROPERTIES>\n";
    home.preferencesFile().getParentDirectory().createDirectory();
    ASSERT_TRUE (home.preferencesFile().replaceWithData (file.data(), file.size()));

    // Only the value that could not be reread is dropped; theme 5 is kept.
    VH::PreferencesManager preferences (UserPreferences::applicationName);
    EXPECT_FALSE (preferences.getUserSettings()->containsKey ("fps"));
    EXPECT_EQ (preferences.readChoice (UserPreferences::theme, 11), 5);

    // The save that follows keeps both the earlier theme and the new fps.
    preferences.write (UserPreferences::fps, 3);
    EXPECT_EQ (VH::PreferencesManager (UserPreferences::applicationName).readChoice (UserPreferences::theme, 11), 5);
    EXPECT_EQ (VH::PreferencesManager (UserPreferences::applicationName).readChoice (UserPreferences::fps, 3), 3);
}

TEST_F (Preferences, AFailedSaveKeepsTheValueForTheRunningSession)
{
    // Obstacles that stop the file being written whoever runs the test, unlike permissions.
    struct Case
    {
        const char* obstacle;
        std::function<bool (const TemporaryHome&)> place;
    };

    // The first puts a file at the vendor folder's path; the second occupies the preferences
    // file's own path with a folder.
    const Case cases[] = {
        { "a plain file where the folder should be",
          [] (const TemporaryHome& h) { return h.folder.getChildFile ("Varnhold").replaceWithText ("in the way"); } },
        { "a folder where the file should be",
          [] (const TemporaryHome& h) { return h.preferencesFile().createDirectory().wasOk(); } },
    };

    for (const auto& c : cases)
    {
        // Each case gets its own home with the obstacle already in place before the manager opens.
        const TemporaryHome obstructedHome;
        ASSERT_TRUE (c.place (obstructedHome)) << c.obstacle;

        VH::PreferencesManager preferences (UserPreferences::applicationName);
        EXPECT_EQ (preferences.read (UserPreferences::width), 400) << c.obstacle;

        // The write cannot reach disk, yet the same manager reads 555 back while no file appears.
        preferences.write (UserPreferences::width, 555);
        EXPECT_EQ (preferences.read (UserPreferences::width), 555) << c.obstacle;
        EXPECT_FALSE (obstructedHome.preferencesFile().existsAsFile()) << c.obstacle;
    }
}

TEST_F (Preferences, CustomColoursAreReadAsColourTextsAreParsed)
{
    struct Case
    {
        const char* stored;
        juce::uint32 expected;
    };

    // Text is parsed as hex digits: upper case works, "#ff0000" gives only six digits so alpha
    // stays 0, and "not a colour" keeps just its a and c, giving 0xac.
    const Case cases[] = {
        { "ff1a2b3c", 0xff1a2b3c },
        { "FF00FF00", 0xff00ff00 },
        // Only the hex digits count: six of them leave the alpha at zero.
        { "#ff0000", 0x00ff0000 },
        { "not a colour", 0x000000ac },
    };

    for (const auto& c : cases)
    {
        writeFileWith ("custom_theme_text", c.stored);
        VH::PreferencesManager preferences (UserPreferences::applicationName);

        const auto custom = UserPreferences::readCustomColours (preferences);

        EXPECT_EQ (custom.text, juce::Colour (c.expected)) << c.stored;
        EXPECT_EQ (custom.accent, juce::Colour (0xff999999)) << "a missing key keeps its default";
    }
}

TEST_F (Preferences, AnotherProductsPreferencesLiveInAFileOfItsOwnName)
{
    // Preferences defined on the spot with their own keys and defaults, not taken from
    // UserPreferences.
    const VH::IntPreference volume { "volume", 5 };
    const VH::ColourPreference tint { "tint", juce::Colour (0xff336699) };

    {
        // The enclosing scope closes this manager before its file is inspected.
        VH::PreferencesManager other ("Otherverb");
        EXPECT_EQ (other.read (volume), 5);
        EXPECT_EQ (other.read (tint), juce::Colour (0xff336699));

        other.write (volume, 9);
        other.write (tint, juce::Colour (0xff0a0b0c));
    }

    // The vendor's folder, the other name: Brevane's own file is not touched.
    const auto otherFile = home.folder.getChildFile ("Varnhold").getChildFile ("Otherverb.preferences");
    ASSERT_TRUE (otherFile.existsAsFile());
    EXPECT_FALSE (home.preferencesFile().exists());

    const auto xml = juce::XmlDocument::parse (otherFile);
    ASSERT_NE (xml, nullptr);
    // Only the two written keys are in the file.
    EXPECT_EQ (xml->getNumChildElements(), 2);

    VH::PreferencesManager reopened ("Otherverb");
    EXPECT_EQ (reopened.getUserSettings()->getFile(), otherFile);
    EXPECT_EQ (reopened.read (volume), 9);
    EXPECT_EQ (reopened.read (tint), juce::Colour (0xff0a0b0c));
    // The colour is stored in the same lower-case hex form.
    EXPECT_EQ (reopened.getUserSettings()->getValue ("tint"), "ff0a0b0c");

    VH::PreferencesManager brevane (UserPreferences::applicationName);
    EXPECT_EQ (brevane.getUserSettings()->getFile(), home.preferencesFile());
    // The plug-in's own store never sees the other file, so volume reads its default 5.
    EXPECT_EQ (brevane.read (volume), 5);
}
} // namespace
