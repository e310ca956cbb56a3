#include "MultiButtonIntegerAttach.h"

MultiButtonIntegerAttach::MultiButtonIntegerAttach (juce::RangedAudioParameter& parameter,
                                                    const std::vector<juce::ToggleButton*>& buttonList)
    : attachment (parameter, [this] (float value) { showSelected (indexFor (value)); }), buttons (buttonList)
{
    attachment.sendInitialUpdate();

    for (size_t index = 0; index < buttons.size(); ++index)
    {
        buttons[index]->onClick = [this, index]
        {
            // Re-clicking the selected button sends nothing to the host.
            attachment.setValueAsCompleteGesture (static_cast<float> (index));
            // A toggle button flips itself before onClick, so the group state is set again here.
            showSelected (index);
        };
    }
}

void MultiButtonIntegerAttach::showSelected (size_t index)
{
    for (auto* button : buttons)
        button->setToggleState (false, juce::dontSendNotification);

    buttons[index]->setToggleState (true, juce::dontSendNotification);
}

size_t MultiButtonIntegerAttach::indexFor (float value) const
{
    const auto last = static_cast<int> (buttons.size()) - 1;
    return static_cast<size_t> (juce::jlimit (0, last, static_cast<int> (value)));
}
