/*
 * Builds the plug-in window and keeps it in step with the processor. EditorLayout::forSize turns
 * one window size into a rectangle for every child: it cuts strips off the top (header, pad, mode
 * row) and the bottom (value fields, dream and reset), and the knobs get what is left in between.
 * The constructor binds each control to its parameter, gives it a look and a component ID, and
 * opens the window at the stored width. resized stores the width back, rebuilds the layout and
 * places the children. paint and paintOverChildren draw from that same layout, and a
 * display-refresh callback limits how often the pad checks the input level.
 */
#include "PluginEditor.h"

#include "Fonts.h"
#include "LayoutMaths.h"

using LayoutMaths::toFloat;
using LayoutMaths::trunc;

namespace
{
// The order here matches the sliders array and EditorLayout::sliders, so index 4 is mix and index
// 5 is output; only the first four entries have knob names.
constexpr std::array<const char*, 6> sliderParameterIDs { ParamIDs::rvrb, ParamIDs::damp, ParamIDs::clean,
                                                          ParamIDs::size, ParamIDs::mix,  ParamIDs::output };
constexpr std::array<const char*, 4> knobNames { "Rvrb", "Damp", "Clean", "Size" };
constexpr std::array<const char*, 3> modeNames { "Hall", "Stadium", "Room" };
constexpr auto title = "Brevane";
constexpr size_t mixSlider = 4;
constexpr size_t outputSlider = 5;

// Every slider is a rotary drag with no text box of its own; the mix and output fields show their
// values through their looks instead.
juce::Slider rotarySlider()
{
    return juce::Slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
}

/** The title as tall as the header allows, but never so wide that it would end in an ellipsis. */
juce::Font fittedTitleFont (const EditorLayout& layout)
{
    // The text is measured at full height and then shrunk by available/width, which assumes its
    // width grows in step with its height. For example, 300 px of text in a 200 px cell gives two
    // thirds of titleFontHeight.
    const auto font = Fonts::daysOne (layout.titleFontHeight);
    const auto width = VH::Compat::getStringWidth (font, title);
    const auto available = toFloat (layout.title.getWidth());

    return width > available ? Fonts::daysOne (layout.titleFontHeight * available / width) : font;
}

juce::String valueText (const juce::RangedAudioParameter& parameter)
{
    // The text is for the parameter's current normalised value, cut to at most 128 characters.
    return parameter.getText (parameter.getValue(), 128);
}
} // namespace

//==============================================================================
EditorLayout EditorLayout::forSize (int width, int height)
{
    const auto w = toFloat (width);
    EditorLayout result;
    juce::Rectangle<int> area (0, 0, width, height);

    // At 400 x 701 the header is 100 px high; the gear cell takes trunc(400/6) = 66 px on its
    // right.
    auto header = area.removeFromTop (trunc (toFloat (height) / 7.0f));
    const auto headerHeight = toFloat (header.getHeight());

    const auto gearCell = header.removeFromRight (trunc (w / 6.0f));
    result.settingsButton =
        gearCell.reduced (trunc (toFloat (gearCell.getWidth()) / 7.0f), trunc (headerHeight * 0.25f));
    result.settingsButton.translate (-trunc (toFloat (result.settingsButton.getWidth()) / 7.0f), 0);

    // The title gets the rest of the header less 1/25 on each side (334 → 308 px) and is raised by
    // 1/18 of the header's height.
    result.title = header.reduced (trunc (toFloat (header.getWidth()) / 25.0f), 0);
    result.title.translate (0, -trunc (headerHeight / 18.0f));
    result.titleFontHeight = toFloat (result.title.getHeight()) / 1.15f;

    // The pad is as wide as the window, so its height is taken from the width.
    result.centreSquare = area.removeFromTop (trunc (w * 0.94f));

    // The mode row is a quarter of what is left below the pad: at 400 x 701, that is 701-100-376 =
    // 225, so the row is 56 px.
    const auto modeRow = area.removeFromTop (trunc (toFloat (area.getHeight()) * 0.25f));
    const auto rowHeight = toFloat (modeRow.getHeight());
    const auto firstColumn = trunc (w / 3.0f);
    const auto secondColumn = juce::jmin (width - firstColumn, firstColumn);
    // Truncation leaves the spare pixels to the third column, e.g. 133, 133 and 134 px at width
    // 400.
    const std::array<juce::Rectangle<int>, 3> columns {
        modeRow.withWidth (firstColumn), modeRow.withX (firstColumn).withWidth (secondColumn),
        modeRow.withX (firstColumn + secondColumn).withWidth (width - firstColumn - secondColumn)
    };

    for (size_t index = 0; index < columns.size(); ++index)
    {
        auto& button = result.modeButtons[index];
        // Each button is inset by 1/12 of its column's width and 1/6 of the row's height, then
        // moved down by a quarter of its own height: 133 x 56 becomes 111 x 38, moved 9 px down.
        button = columns[index].reduced (trunc (toFloat (columns[index].getWidth()) / 12.0f), trunc (rowHeight / 6.0f));
        button.translate (0, trunc (toFloat (button.getHeight()) * 0.25f));
    }

    // The outer buttons move inwards by the same amount.
    const auto shift = trunc (toFloat (result.modeButtons[0].getWidth()) / 18.0f);
    result.modeButtons[0].translate (shift, 0);
    result.modeButtons[2].translate (-shift, 0);
    result.modeButtonFontHeight = toFloat (result.modeButtons[0].getHeight()) / 1.55f;

    // The bottom strip is cut before the knobs so that the knobs take the middle band: of 169 px,
    // the strip gets 52 and the knobs 117.
    const auto bottom = area.removeFromBottom (trunc (toFloat (area.getHeight()) / 3.2f));
    const auto bottomHeight = toFloat (bottom.getHeight());
    auto strip = bottom.reduced (trunc (w / 21.0f), 0);
    // The strip, less 1/21 of the width at each end, is split left to right: output a third, mix
    // half of the rest, then reset and dream from the right. At 362 px this is 120, 121, then 30
    // for reset and 70 for dream, with 21 px left empty.
    result.sliders[outputSlider] = strip.removeFromLeft (trunc (toFloat (strip.getWidth()) / 3.0f));
    result.sliders[mixSlider] = strip.removeFromLeft (trunc (toFloat (strip.getWidth()) * 0.5f));
    const auto resetCell = strip.removeFromRight (trunc (toFloat (strip.getWidth()) * 0.25f));
    const auto dreamCell = strip.removeFromRight (trunc (toFloat (strip.getWidth()) / 1.3f));
    result.resetButton = resetCell.reduced (0, trunc (bottomHeight / 3.7f));
    result.dreamButton = dreamCell.reduced (0, trunc (bottomHeight / 3.7f))
                             .translated (-trunc (toFloat (dreamCell.getWidth()) / 10.0f), 0);

    // The first three knobs are each a quarter of the window wide; the size knob takes the
    // remainder, so it gets any pixels lost to truncation.
    for (size_t knob = 0; knob < 3; ++knob)
        result.sliders[knob] = area.removeFromLeft (trunc (w * 0.25f));

    result.sliders[3] = area;
    return result;
}

//==============================================================================
BrevaneAudioProcessorEditor::BrevaneAudioProcessorEditor (BrevaneAudioProcessor& p)
    : AudioProcessorEditor (p),
      audioProcessor (p),
      modeAttachment (*p.parameters.getParameter (ParamIDs::reverbMode), modeButtonList),
      centreSquare (
          *p.parameters.getParameter (ParamIDs::x), *p.parameters.getParameter (ParamIDs::y), p.inputLevel, p.themes),
      settingsPanel (p.themes, preferences, p, [this] { repaint(); }),
      sliderLooks { { SlidersLook (p.themes), SlidersLook (p.themes), SlidersLook (p.themes),
                      SlidersLook (p.themes) } },
      textSliderLooks { { TextSlidersLook (p.themes), TextSlidersLook (p.themes) } },
      sliders { { rotarySlider(), rotarySlider(), rotarySlider(), rotarySlider(), rotarySlider(), rotarySlider() } },
      outputWatch (*p.parameters.getParameter (ParamIDs::output), [this] (float) { repaint(); }),
      mixWatch (*p.parameters.getParameter (ParamIDs::mix), [this] (float) { repaint(); }),
      bypassWatch (*p.parameters.getParameter (ParamIDs::bypassAll),
                   [this] (float value)
                   {
                       // Any non-zero value counts as bypassed.
                       bypassed = value != 0.0f;
                       repaint();
                   })
{
    setResizable (true, true);
    auto& sizeLimits = *getConstrainer();
    // JUCE's aspect ratio is width over height, so the window is about 1.75 times as tall as it is
    // wide.
    sizeLimits.setFixedAspectRatio (aspectRatio);
    sizeLimits.setMinimumWidth (minimumWidth);
    sizeLimits.setMaximumWidth (maximumWidth);
    sizeLimits.setMinimumHeight (minimumHeight);

    // A hand-edited or damaged width must not open a giant or empty window.
    const auto width = juce::jlimit (minimumWidth, maximumWidth, preferences.read (UserPreferences::width));
    // The height follows from the clamped width, truncated: width 400 gives 701.
    setBounds (getX(), getY(), width, static_cast<int> (width / aspectRatio));

    titleLabel.setComponentID ("Title");
    titleLabel.setBorderSize ({});
    titleLabel.setText (title, juce::dontSendNotification);
    titleLabel.setJustificationType (juce::Justification::left);
    addAndMakeVisible (titleLabel);

    settingsButton.setComponentID ("SettingsButton");
    settingsButtonLook.iconPath = VH::PathDatas::makePath (VH::PathDatas::settingsButton);
    settingsButton.setLookAndFeel (&settingsButtonLook);
    // The gear only shows the overlay; the overlay fills the window and is hidden again further
    // down.
    settingsButton.onClick = [this] { settingsPanel.show(); };
    addAndMakeVisible (settingsButton);

    centreSquare.setComponentID ("Pad");
    addAndMakeVisible (centreSquare);

    modeButtonLook.outlineRatio = modeOutlineRatio;
    modeButtonLook.cornerRatio = modeCornerRatio;

    for (size_t index = 0; index < modeButtons.size(); ++index)
    {
        // The look writes a mode button's ID as its label.
        modeButtons[index].setComponentID (modeNames[index]);
        modeButtons[index].setLookAndFeel (&modeButtonLook);
    }

    sliders[mixSlider].setComponentID ("Mix");
    sliders[outputSlider].setComponentID ("Out");

    for (size_t knob = 0; knob < sliderLooks.size(); ++knob)
    {
        sliders[knob].setComponentID (knobNames[knob]);
        // While the pointer is over the knob or it is being dragged, its label shows the
        // parameter's value text; at other times it shows the knob's name.
        sliderLooks[knob].labelFunction = [this, knob] (juce::String& text)
        {
            if (sliders[knob].isMouseOverOrDragging (true))
                text = valueText (*audioProcessor.parameters.getParameter (sliderParameterIDs[knob]));
            else
                text = knobNames[knob];
        };
        sliders[knob].setLookAndFeel (&sliderLooks[knob]);
    }

    for (size_t field = 0; field < textSliderLooks.size(); ++field)
    {
        // Field 0 is the mix slider (4) and field 1 is the output slider (5).
        const auto slider = mixSlider + field;
        const auto* parameter = audioProcessor.parameters.getParameter (sliderParameterIDs[slider]);
        textSliderLooks[field].labelFunction = [parameter] (juce::String& text) { text = valueText (*parameter); };
        // The connector lines run from the end of the output value to either side of the mix value.
        textSliderLooks[field].justification =
            slider == mixSlider ? juce::Justification::centred : juce::Justification::centredLeft;
        sliders[slider].setLookAndFeel (&textSliderLooks[field]);
    }

    // Each attachment binds slider i to sliderParameterIDs[i], which relies on the order of that
    // array.
    for (size_t index = 0; index < sliders.size(); ++index)
        sliderAttachments[index] = std::make_unique<VH::SliderAttachment> (
            *audioProcessor.parameters.getParameter (sliderParameterIDs[index]), sliders[index]);

    dreamButton.setComponentID ("Dream");
    dreamButtonLook.iconPath = VH::PathDatas::makePath (VH::PathDatas::cloud);
    dreamButtonLook.strokeRatio = dreamStrokeRatio;
    dreamButton.setLookAndFeel (&dreamButtonLook);
    dreamAttachment =
        std::make_unique<VH::ButtonAttachment> (*audioProcessor.parameters.getParameter (ParamIDs::dream), dreamButton);
    addAndMakeVisible (dreamButton);

    resetButton.setComponentID ("Reset");
    resetButtonLook.iconPath = VH::PathDatas::makePath (VH::PathDatas::reset);
    resetButton.setLookAndFeel (&resetButtonLook);
    // Only raises the processor's atomic flush flag; the old value that exchange returns is not
    // used.
    resetButton.onClick = [this] { audioProcessor.flushRequest.exchange (true); };
    addAndMakeVisible (resetButton);

    for (auto& button : modeButtons)
        addAndMakeVisible (button);

    for (auto& slider : sliders)
        addAndMakeVisible (slider);

    settingsPanel.setComponentID ("Settings");
    // Added after the other children, so it lies above them when shown.
    addAndMakeVisible (settingsPanel);
    settingsPanel.hide();

    // These calls set bypassed from the parameter's present value and cause the first repaint,
    // rather than waiting for the parameter to change.
    bypassWatch.sendInitialUpdate();
    outputWatch.sendInitialUpdate();
    mixWatch.sendInitialUpdate();

    // Clicks on the title reach the window, which toggles the bypass.
    titleLabel.setInterceptsMouseClicks (false, false);
}

BrevaneAudioProcessorEditor::~BrevaneAudioProcessorEditor() {}

//==============================================================================
void BrevaneAudioProcessorEditor::paint (juce::Graphics& g)
{
    const auto& theme = audioProcessor.themes.getCurrentTheme().colours;
    g.fillAll (theme.background);

    // The lines run from the end of the output value to the mix value and on to the dream button. The texts are
    // measured in the font the value fields will draw with, which is known before their first draw.
    const auto textWidth = [this] (size_t field)
    {
        juce::String text;
        // Calls the same label function the field's look uses, so the measured text is the value
        // as shown.
        textSliderLooks[field].labelFunction (text);
        return VH::Compat::getStringWidth (TextSlidersLook::fontFor (layout.sliders[mixSlider + field].getHeight()),
                                           text);
    };

    const auto mix = layout.sliders[mixSlider].toFloat();
    const auto output = layout.sliders[outputSlider].toFloat();
    // outputSlider - mixSlider is 1, the output field's index in textSliderLooks.
    const auto outputWidth = textWidth (outputSlider - mixSlider);
    const auto mixWidth = textWidth (0);
    const auto gap = mix.getWidth() / 10.0f;
    // The lines sit just below the middle of the fields: a 52 px field gives 26 + trunc(52/25) =
    // 28 px from its top.
    const auto y = mix.getY() + mix.getHeight() * 0.5f + toFloat (trunc (mix.getHeight() / 25.0f));

    juce::Path lines;
    lines.startNewSubPath (output.getX() + outputWidth + gap, y);
    lines.lineTo (mix.getCentreX() - mixWidth * 0.5f - gap, y);
    lines.startNewSubPath (mix.getCentreX() + mixWidth * 0.5f + gap, y);
    // The second line stops a third of a gap short of the dream button, so it ends closer to the
    // button than to the text.
    lines.lineTo (toFloat (layout.dreamButton.getX()) - gap / 3.0f, y);

    g.setColour (theme.text);
    g.strokePath (lines, juce::PathStrokeType (mix.getHeight() / 13.0f, juce::PathStrokeType::curved,
                                               juce::PathStrokeType::rounded));
}

void BrevaneAudioProcessorEditor::paintOverChildren (juce::Graphics& g)
{
    if (! bypassed)
        return;

    // Everything fades to half strength except the title, drawn again on top.
    const auto& theme = audioProcessor.themes.getCurrentTheme().colours;
    // Alpha 0x80 washes the background colour at half strength over every child.
    g.fillAll (theme.background.withAlpha (static_cast<juce::uint8> (0x80)));
    g.setFont (titleLabel.getFont());
    g.setColour (theme.text);
    g.drawText (title, layout.title.toFloat(), juce::Justification::left, true);
}

void BrevaneAudioProcessorEditor::resized()
{
    // The width is written at every resize, and the constructor reads it back when the window next
    // opens.
    preferences.write (UserPreferences::width, getWidth());

    layout = EditorLayout::forSize (getWidth(), getHeight());
    settingsPanel.setBounds (getLocalBounds());

    modeButtonLook.font = Fonts::daysOne (layout.modeButtonFontHeight);

    // The font is compared first, so a resize that leaves the fitted font the same does not set it
    // again.
    if (const auto titleFont = fittedTitleFont (layout); titleFont != titleLabel.getFont())
        titleLabel.setFont (titleFont);

    titleLabel.setBounds (layout.title);
    settingsButton.setBounds (layout.settingsButton);
    centreSquare.setBounds (layout.centreSquare);

    for (size_t index = 0; index < modeButtons.size(); ++index)
        modeButtons[index].setBounds (layout.modeButtons[index]);

    for (size_t index = 0; index < sliders.size(); ++index)
        sliders[index].setBounds (layout.sliders[index]);

    dreamButton.setBounds (layout.dreamButton);
    resetButton.setBounds (layout.resetButton);
}

void BrevaneAudioProcessorEditor::mouseUp (const juce::MouseEvent& event)
{
    // Only releases inside the title's rectangle toggle the bypass; clicks elsewhere on the window
    // do nothing.
    if (! layout.title.toFloat().contains (event.position))
        return;

    auto& bypass = *audioProcessor.parameters.getParameter (ParamIDs::bypassAll);
    // The raw value is read and treated as on when it is non-zero, and then the normalised value
    // is set to the opposite end, 0 or 1.
    const auto isOn = audioProcessor.parameters.getRawParameterValue (ParamIDs::bypassAll)->load() != 0.0f;
    bypass.setValueNotifyingHost (isOn ? 0.0f : 1.0f);
}

void BrevaneAudioProcessorEditor::refreshPad()
{
    // A display refresh that comes a little early still counts, so the chosen rate is kept on a display whose own
    // rate is the same.
    const auto now = juce::Time::getMillisecondCounterHiRes();
    // The threshold is three quarters of the chosen interval. At 30 fps on a 60 Hz display it is
    // 25 ms, so the 16.7 ms frame is skipped and the 33.3 ms one passes. At 60 fps it is 12.5 ms,
    // so every frame passes even when it arrives a few ms early.
    if (now - lastPadRefresh < 750.0 / settingsPanel.selectedFrameRate)
        return;

    // The next interval is measured from this accepted refresh, not from the last frame that was
    // skipped.
    lastPadRefresh = now;

    // The level is the only thing drawn that nobody announces; everything else repaints when it changes.
    centreSquare.refreshLevel();
}
