#pragma once

#include <JuceHeader.h>

/** The settings panel's questions about presets, asked over it without stopping anything else: a name for a new
    preset, a confirmation, or a message to acknowledge. A click beside it cancels. Its children's component IDs are
    "Message", "Name", "Confirm" and "Cancel". */
class PresetDialog : public VH::OverlayPanel
{
public:
    explicit PresetDialog (const VH::ThemeList& themes);
    ~PresetDialog() override;

    /** Asks for a name, offering `name`; `onConfirm` receives the text as typed once Save or return is pressed. */
    void askForName (const juce::String& prompt,
                     const juce::String& name,
                     std::function<void (const juce::String&)> onConfirm);

    /** Asks whether to go ahead; `onConfirm` runs only if the user does. */
    void askToConfirm (const juce::String& question, const juce::String& confirmText, std::function<void()> onConfirm);

    /** Shows a message until the user has read it. */
    void tell (const juce::String& text);

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void open (const juce::String& text, const juce::String& confirmText, bool withName, bool withCancel);
    void confirm();

    const VH::ThemeList& themes;
    VH::ThemedLabel message;
    juce::TextEditor nameEditor;
    VH::SimpleButtonLook confirmLook { themes, VH::SimpleButtonLook::Style::outlined, false };
    VH::SimpleButtonLook cancelLook { themes, VH::SimpleButtonLook::Style::outlined, false };
    juce::TextButton confirmButton;
    juce::TextButton cancelButton;
    std::function<void()> onConfirm;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetDialog)
};
