/*
 * Renders every custom look of the interface on one LookSheet component and saves the result as a
 * PNG for a person to inspect. The sheet owns the looks and the controls that use them, and wires
 * them together in its constructor. It sizes everything from one unit of an eighth of the width in
 * resized, and paints an open theme-box menu on top of its children. The parameterised test builds
 * the full theme list, selects a theme, sizes the sheet 2 wide by 3 tall and saves the render. It
 * then requires each child's bounds to hold some pixel that is clearly not the background, for
 * themes 0 and 9 at widths 400 and 800.
 */
#include "support/Rendering.h"
#include "ui/Fonts.h"
#include "ui/PluginEditor.h"
#include "ui/SettingsPanel.h"
#include "ui/SlidersLook.h"
#include "ui/TextSlidersLook.h"
#include "ui/Themes.h"

#include <gtest/gtest.h>

namespace
{
/** Every look of the interface on one sheet, drawn in the current theme of a list, as the window draws them. */
class LookSheet : public juce::Component
{
public:
    // The list is held by reference and must outlive the sheet; it is the first member, so it is
    // already bound when the looks in the initialiser list and the member defaults are built from
    // it.
    explicit LookSheet (const VH::ThemeList& themesToUse)
        : themes (themesToUse),
          knobLooks { SlidersLook (themes), SlidersLook (themes) },
          valueLooks { TextSlidersLook (themes), TextSlidersLook (themes) }
    {
        // Each knob's look gets a fixed label through its labelFunction, whatever the slider's
        // value; the values 3.0 and 7.5 on the slider's default 0 to 10 range give two different
        // arc lengths.
        const juce::String knobLabels[] = { "Rvrb", "42%" };
        for (size_t i = 0; i < knobs.size(); ++i)
        {
            knobLooks[i].labelFunction = [text = knobLabels[i]] (juce::String& label) { label = text; };
            knobs[i].setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
            knobs[i].setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
            knobs[i].setValue (i == 0 ? 3.0 : 7.5, juce::dontSendNotification);
            knobs[i].setLookAndFeel (&knobLooks[i]);
            addAndMakeVisible (knobs[i]);
        }

        const juce::String valueIds[] = { "Out", "Mix" }, valueTexts[] = { "-3.5 dB", "100%" };
        // Only the second value look is centred, so the sheet shows both the default and the
        // centred justification.
        valueLooks[1].justification = juce::Justification::centred;
        for (size_t i = 0; i < values.size(); ++i)
        {
            valueLooks[i].labelFunction = [text = valueTexts[i]] (juce::String& label) { label = text; };
            values[i].setComponentID (valueIds[i]);
            values[i].setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
            values[i].setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
            values[i].setLookAndFeel (&valueLooks[i]);
            addAndMakeVisible (values[i]);
        }

        const juce::String modes[] = { "Hall", "Stadium", "Room" };
        // Uses the editor's own ratios, so the mode buttons here are drawn with the window's
        // outline and corner sizes.
        modeLook.outlineRatio = BrevaneAudioProcessorEditor::modeOutlineRatio;
        modeLook.cornerRatio = BrevaneAudioProcessorEditor::modeCornerRatio;
        for (size_t i = 0; i < modeButtons.size(); ++i)
        {
            modeButtons[i].setComponentID (modes[i]);
            // Only the first mode is on, which shows both the on and the off drawing of the
            // outlined style.
            modeButtons[i].setToggleState (i == 0, juce::dontSendNotification);
            modeButtons[i].setLookAndFeel (&modeLook);
            addAndMakeVisible (modeButtons[i]);
        }

        solidLook.text = "Solid";
        solidButton.setLookAndFeel (&solidLook);
        addAndMakeVisible (solidButton);

        gearLook.iconPath = VH::PathDatas::makePath (VH::PathDatas::settingsButton);
        resetLook.iconPath = VH::PathDatas::makePath (VH::PathDatas::reset);
        // The off and on cloud buttons share icon, style and stroke ratio, so the pair differs
        // only in toggle state.
        for (auto* look : { &dreamOffLook, &dreamOnLook })
        {
            look->iconPath = VH::PathDatas::makePath (VH::PathDatas::cloud);
            look->strokeRatio = BrevaneAudioProcessorEditor::dreamStrokeRatio;
        }
        dreamOn.setToggleState (true, juce::dontSendNotification);
        boxedLook.iconPath = VH::PathDatas::makePath (VH::PathDatas::settingsButton);
        boxedLook.iconScale = 0.7f;

        gear.setLookAndFeel (&gearLook);
        reset.setLookAndFeel (&resetLook);
        dreamOff.setLookAndFeel (&dreamOffLook);
        dreamOn.setLookAndFeel (&dreamOnLook);
        boxed.setLookAndFeel (&boxedLook);
        // The five icon buttons are of two different button classes, so they are listed through
        // their common base Component.
        for (juce::Component* button :
             { static_cast<juce::Component*> (&gear), static_cast<juce::Component*> (&reset),
               static_cast<juce::Component*> (&dreamOff), static_cast<juce::Component*> (&dreamOn),
               static_cast<juce::Component*> (&boxed) })
            addAndMakeVisible (button);

        // Item IDs run 1, 2, 3 and so on, because a combo box treats ID 0 as nothing selected; ID
        // 5 then shows the fifth theme's name.
        for (const auto& theme : themes.getThemes())
            themeBox.addItem (theme.name, themeBox.getNumItems() + 1);
        themeBox.setSelectedId (5, juce::dontSendNotification);
        // IDs 1 to 3 go to the three rates, so ID 2 shows 60.
        frameRateBox.addItemList ({ "30", "60", "144" }, 1);
        frameRateBox.setSelectedId (2, juce::dontSendNotification);
        // With no items and nothing selected, the empty box shows only its placeholder text, in
        // the filled style.
        emptyBox.setTextWhenNothingSelected ("Choose");
        for (auto* look : { &outlinedBoxLook, &filledBoxLook })
            look->ratios = SettingsPanel::boxRatios;
        themeBox.setLookAndFeel (&outlinedBoxLook);
        frameRateBox.setLookAndFeel (&outlinedBoxLook);
        emptyBox.setLookAndFeel (&filledBoxLook);
        addAndMakeVisible (themeBox);
        addAndMakeVisible (frameRateBox);
        addAndMakeVisible (emptyBox);

        logo.ratios = SettingsPanel::logoRatios;
        addAndMakeVisible (logo);
    }

    void resized() override
    {
        const auto w = getWidth();
        // Worked for width 400: the unit is 50, so the knob row is 116 high and its four 100-wide
        // cells fill the width; each value slider keeps its cell's centre at 100 by 33.
        const auto unit = w / 8;
        auto area = getLocalBounds();

        auto knobRow = area.removeFromTop (unit * 2 + unit / 3);
        for (auto& knob : knobs)
            knob.setBounds (knobRow.removeFromLeft (unit * 2));
        for (auto& value : values)
            value.setBounds (knobRow.removeFromLeft (unit * 2).withSizeKeepingCentre (unit * 2, unit * 2 / 3));

        auto modeRow = area.removeFromTop (unit);
        // Three mode buttons get a quarter of the width each, and the solid button takes the last
        // quarter; at width 400 each is inset by 8 and 10, to 84 by 30.
        for (auto& button : modeButtons)
            button.setBounds (modeRow.removeFromLeft (w / 4).reduced (unit / 6, unit / 5));
        solidButton.setBounds (modeRow.reduced (unit / 6, unit / 5));
        // Fonts are set here, after the bounds, because they follow the button height: at width
        // 400, 30 / 1.55 gives about 19.4.
        modeLook.font = Fonts::daysOne (static_cast<float> (modeButtons[0].getHeight()) / 1.55f);
        solidLook.font = modeLook.font;

        auto iconRow = area.removeFromTop (unit);
        for (juce::Component* button :
             { static_cast<juce::Component*> (&gear), static_cast<juce::Component*> (&reset),
               static_cast<juce::Component*> (&dreamOff), static_cast<juce::Component*> (&dreamOn),
               static_cast<juce::Component*> (&boxed) })
            button->setBounds (iconRow.removeFromLeft (w / 5).reduced (unit / 3, unit / 5));

        auto boxRow = area.removeFromTop (unit);
        // The menu area is cut from the space below the box row, not from the row itself, and
        // keeps that space's left half; the logo is then centred in what remains to its right.
        menuArea = area.removeFromLeft (w / 2).reduced (unit / 4);
        themeBox.setBounds (boxRow.removeFromLeft (w / 2).reduced (unit / 4, unit / 6));
        frameRateBox.setBounds (boxRow.removeFromLeft (w / 4).reduced (unit / 4, unit / 6));
        emptyBox.setBounds (boxRow.reduced (unit / 4, unit / 6));
        for (auto* look : { &outlinedBoxLook, &filledBoxLook })
            look->boxFont = look->menuFont = Fonts::daysOne (static_cast<float> (themeBox.getHeight()) / 1.3f);
        // Called again because the boxes were sized before their looks had the new fonts; a combo
        // box takes its label's font from its look when it lays itself out.
        for (auto* box : { &themeBox, &frameRateBox, &emptyBox })
            box->resized();

        // A size of 5/8 by 5/24 of the width keeps the logo at 3 : 1, the same as a 300 by 100
        // logo.
        logo.setBounds (area.withSizeKeepingCentre (w * 5 / 8, w * 5 / 24));
    }

    // The test measures every child against this fill, so each control must draw something that
    // differs from it.
    void paint (juce::Graphics& g) override { g.fillAll (themes.getCurrentTheme().colours.background); }

    void paintOverChildren (juce::Graphics& g) override
    {
        // An open menu of the theme box: its items as the menu window would draw them.
        const auto options = outlinedBoxLook.getOptionsForComboBoxPopupMenu (
            themeBox, *dynamic_cast<juce::Label*> (themeBox.getChildComponent (0)));
        const auto itemHeight = options.getStandardItemHeight();
        const juce::String items[] = { "Origin", "For Ukraine", "Night Shift and a very long name", "Submenu" };
        // The state is saved so that the origin shift and clip below do not leak into later
        // painting.
        g.saveState();
        g.setOrigin (menuArea.getTopLeft());
        // The menu fills all it may paint, as it owns its window.
        g.reduceClipRegion (0, 0, menuArea.getWidth(), itemHeight * 4);
        outlinedBoxLook.drawPopupMenuBackgroundWithOptions (g, menuArea.getWidth(), itemHeight * 4, options);
        // The second item is drawn highlighted, the third has a long name, and the fourth gets a
        // submenu so that its arrow is drawn.
        for (int i = 0; i < 4; ++i)
        {
            juce::PopupMenu::Item item (items[i]);
            item.itemID = i + 1;
            if (i == 3)
            {
                item.subMenu = std::make_unique<juce::PopupMenu>();
                item.subMenu->addItem (9, "Inner");
            }
            outlinedBoxLook.drawPopupMenuItemWithOptions (g, { 0, i * itemHeight, menuArea.getWidth(), itemHeight },
                                                          i == 1, item, options);
        }
        g.restoreState();
    }

private:
    // A reference to the caller's list; a change of current theme shows on the next paint.
    const VH::ThemeList& themes;

    std::array<SlidersLook, 2> knobLooks;
    std::array<TextSlidersLook, 2> valueLooks;
    VH::SimpleButtonLook modeLook { themes, VH::SimpleButtonLook::Style::outlined, true };
    VH::SimpleButtonLook solidLook { themes, VH::SimpleButtonLook::Style::solid, false };
    VH::SimplePathButtonLook gearLook { themes, VH::SimplePathButtonLook::Style::iconOnly };
    VH::SimplePathButtonLook resetLook { themes, VH::SimplePathButtonLook::Style::iconOnly };
    VH::SimplePathButtonLook dreamOffLook { themes, VH::SimplePathButtonLook::Style::outlinedIcon };
    VH::SimplePathButtonLook dreamOnLook { themes, VH::SimplePathButtonLook::Style::outlinedIcon };
    VH::SimplePathButtonLook boxedLook { themes, VH::SimplePathButtonLook::Style::boxed };
    VH::SimpleDropdownLook outlinedBoxLook { themes, VH::SimpleDropdownLook::Style::outlined, juce::Justification::left,
                                             true };
    VH::SimpleDropdownLook filledBoxLook { themes, VH::SimpleDropdownLook::Style::filled, juce::Justification::left,
                                           true };

    std::array<juce::Slider, 2> knobs;
    std::array<juce::Slider, 2> values;
    std::array<juce::ToggleButton, 3> modeButtons;
    juce::ToggleButton solidButton;
    juce::TextButton gear, reset;
    juce::ToggleButton dreamOff, dreamOn;
    juce::TextButton boxed;
    juce::ComboBox themeBox, frameRateBox, emptyBox;
    juce::Rectangle<int> menuArea;
    VH::VHLogo logo { themes, VH::Web::versionCheckPage ("Plugin-Brevane", "1.1.0"), Fonts::daysOne (20.0f) };
};

// One gallery run: which theme of the built list to select, and the sheet width; the height
// follows as 3/2 of it.
struct GalleryCase
{
    int themeIndex;
    int width;
};

// gtest calls this to print a case in test names and failure messages, instead of the raw bytes of
// the struct.
void PrintTo (const GalleryCase& galleryCase, std::ostream* stream)
{
    *stream << "theme " << galleryCase.themeIndex << ", width " << galleryCase.width;
}

class LookGallery : public ::testing::TestWithParam<GalleryCase>
{
};

// Writes the sheets that a person looks at; the check is only that every part of the sheet was drawn.
TEST_P (LookGallery, EveryLookDrawsAtEachSizeAndTheme)
{
    // The full theme list; the cases select indices 0 and 9 of it.
    VH::ThemeList themes (Themes::makeThemes());
    themes.select (GetParam().themeIndex);

    LookSheet sheet (themes);
    // Width 400 gives a 400 by 600 sheet.
    sheet.setSize (GetParam().width, GetParam().width * 3 / 2);

    const auto image = Rendering::render (sheet);
    // Spaces are removed from the theme name to form the file name, such as looks-<name>-400; only
    // the save's success is checked.
    EXPECT_TRUE (Rendering::savePng (image, "looks-" + themes.getCurrentTheme().name.removeCharacters (" ") + "-"
                                                + juce::String (GetParam().width)));

    const auto background = themes.getCurrentTheme().colours.background;
    // A child counts as drawn when some pixel in its bounds is not near the background within 40,
    // so a faint tint over the fill does not count.
    const auto drawn = [&] (juce::Component& child)
    {
        return ! Rendering::boundsOf (
                     image, [&] (juce::Colour c) { return ! Rendering::near (c, background, 40); },
                     child.getBoundsInParent())
                     .isEmpty();
    };

    // Every child is checked, the logo included; the painted menu is not a child, so it can only
    // be judged in the saved image.
    for (auto* child : sheet.getChildren())
        EXPECT_TRUE (drawn (*child)) << child->getComponentID() << " at " << child->getBounds().toString();
}

// Test names come out as Theme0Width400 and so on, built from the case's two fields.
INSTANTIATE_TEST_SUITE_P (
    Looks,
    LookGallery,
    ::testing::Values (GalleryCase { 0, 400 }, GalleryCase { 0, 800 }, GalleryCase { 9, 400 }, GalleryCase { 9, 800 }),
    [] (const ::testing::TestParamInfo<GalleryCase>& testInfo)
    { return "Theme" + std::to_string (testInfo.param.themeIndex) + "Width" + std::to_string (testInfo.param.width); });
} // namespace
