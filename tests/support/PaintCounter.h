#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** An empty child over part of a window that counts its paints: whenever the windowing system repaints any of that
    part, JUCE paints this child too. It takes no clicks and draws nothing, so the window looks and acts the same. */
class PaintCounter : public juce::Component
{
public:
    PaintCounter (juce::Component& parent, juce::Rectangle<int> area)
    {
        setInterceptsMouseClicks (false, false);
        setBounds (area);
        parent.addAndMakeVisible (this);
    }

    void paint (juce::Graphics&) override { ++paints; }

    int paints = 0;
};
