#include "support/EditorParts.h"
#include "support/MessagePump.h"
#include "support/Rendering.h"
#include "support/TemporaryHome.h"

#include <iostream>

namespace
{
/** One picture of the window for the user's guide. */
struct Screenshot
{
    const char* fileName;
    /** 1-based position in the theme list, as the preferences store it. */
    int theme;
    /** Plain values by parameter ID; the others keep their defaults. */
    std::vector<std::pair<const char*, float>> settings;
    /** The input level the pad shows as rings around its handle, in dB. */
    float inputLevel;
    bool settingsOpen;
};

juce::Image renderWindow (const Screenshot& shot)
{
    EditorTest::storePreference (UserPreferences::width.key, UserPreferences::width.fallback);
    EditorTest::storePreference (UserPreferences::theme.key, shot.theme);

    BrevaneAudioProcessor processor;
    for (const auto& [id, value] : shot.settings)
    {
        auto* parameter = processor.parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }
    processor.inputLevel = shot.inputLevel;

    BrevaneAudioProcessorEditor editor (processor);
    // The window applies its stored theme through an asynchronous selection.
    pumpMessages();

    if (shot.settingsOpen)
        EditorTest::EditorChildren (editor).settingsButton->onClick();

    // The window is opaque: without an alpha channel the file is a quarter smaller.
    return Rendering::render (editor).convertedToFormat (juce::Image::RGB);
}
} // namespace

// Renders the plug-in's window offscreen, as the tests do, into the PNG files of the user's guide.
int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: BrevaneScreenshots <output folder>\n";
        return 1;
    }

    // The window reads and writes the preferences file: this one lives in a home folder of its own, so the user's
    // own settings are neither shown nor changed.
    const TemporaryHome home;
    const juce::ScopedJuceInitialiser_GUI juce;
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);

    const Screenshot shots[] = {
        { "window-origin.png", 1, {}, -20.0f, false },
        { "window-night-shift.png",
          7,
          { { ParamIDs::reverbMode, 1.0f },
            { ParamIDs::dream, 1.0f },
            { ParamIDs::x, 0.3f },
            { ParamIDs::y, 0.7f },
            { ParamIDs::rvrb, 0.65f },
            { ParamIDs::size, 0.8f },
            { ParamIDs::mix, 0.8f },
            { ParamIDs::output, -0.125f } },
          -9.0f,
          false },
        { "settings-panel.png", 1, {}, -90.0f, true },
    };

    for (const auto& shot : shots)
    {
        const auto file = folder.getChildFile (shot.fileName);
        if (! Rendering::writePng (renderWindow (shot), file))
        {
            std::cerr << "cannot write " << file.getFullPathName() << "\n";
            return 1;
        }
    }

    return 0;
}
