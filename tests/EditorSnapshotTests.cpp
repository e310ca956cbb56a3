#include "support/EditorTestSupport.h"

using namespace EditorTest;

namespace
{
/** Pictures of the window in its main states, written as PNG files into the build folder for people to look at. */
class EditorSnapshot : public EditorFixture
{
protected:
    void write (const juce::Image& image, const juce::String& name)
    {
        const auto file = juce::File (BREVANE_RENDER_DIR).getChildFile ("editor").getChildFile (name + ".png");
        file.getParentDirectory().createDirectory();
        file.deleteFile();

        juce::FileOutputStream stream (file);
        ASSERT_TRUE (stream.openedOk()) << file.getFullPathName();
        juce::PNGImageFormat png;
        ASSERT_TRUE (png.writeImageToStream (image, stream)) << name;
    }

    /** A window of the given width in the given theme (1-based, as stored), its stored choices applied. */
    std::unique_ptr<BrevaneAudioProcessorEditor> open (int width, int theme)
    {
        storePreference ("width", width);
        storePreference ("theme", theme);
        auto editor = std::make_unique<BrevaneAudioProcessorEditor> (processor);
        pumpMessages();
        return editor;
    }
};
} // namespace

TEST_F (EditorSnapshot, WritesThePicturesOfTheMainStates)
{
    struct Case
    {
        const char* name;
        int width;
        int theme;
    };

    const Case windows[] = {
        { "origin-400", 400, 1 },      { "origin-800", 800, 1 },    { "origin-200", 200, 1 },
        { "night-shift-400", 400, 7 }, { "varnhold-800", 800, 10 },
    };

    for (const auto& c : windows)
    {
        const auto editor = open (c.width, c.theme);
        const auto image = render (*editor);
        EXPECT_EQ (image.getWidth(), c.width);
        write (image, c.name);
    }

    {
        const auto editor = open (400, 7);
        setPlain (ParamIDs::bypassAll, 1.0f);
        setPlain (ParamIDs::reverbMode, 1.0f);
        setPlain (ParamIDs::dream, 1.0f);
        setPlain (ParamIDs::output, -0.4f);
        setPlain (ParamIDs::mix, 0.35f);
        processor.inputLevel = -20.0f;
        write (render (*editor), "night-shift-400-bypassed");
        setPlain (ParamIDs::bypassAll, 0.0f);
        write (render (*editor), "night-shift-400-active");
    }

    for (const auto width : { 200, 400 })
    {
        const auto editor = open (width, 1);
        const EditorChildren children (*editor);
        ASSERT_TRUE (children.complete());
        children.settingsButton->onClick();
        write (render (*editor), "origin-" + juce::String (width) + "-settings");
    }

    {
        storePreference ("custom_theme_background", "ff202a36");
        storePreference ("custom_theme_text", "fff0e6d2");
        storePreference ("custom_theme_dimmed", "ff3a4656");
        storePreference ("custom_theme_accent", "ffe07a5f");
        const auto editor = open (400, 11);
        const EditorChildren children (*editor);
        ASSERT_TRUE (children.complete());
        children.settingsButton->onClick();
        write (render (*editor), "custom-400-settings");

        const SettingsChildren settings (*children.settingsPanel);
        ASSERT_TRUE (settings.complete());
        settings.customThemeButton->onClick();
        write (render (*editor), "custom-400-theme-editor");
    }
}
