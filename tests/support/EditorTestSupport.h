#pragma once

#include "support/EditorParts.h"
#include "support/MessagePump.h"
#include "support/Rendering.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

namespace EditorTest
{
using Rendering::render;

/** A processor and, in a home folder of its own, an empty preferences file for every test. */
class EditorFixture : public ::testing::Test
{
protected:
    juce::RangedAudioParameter& param (const char* id) { return *processor.parameters.getParameter (id); }

    void setPlain (const char* id, float value)
    {
        auto& parameter = param (id);
        parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
    }

    float plain (const char* id) { return processor.parameters.getRawParameterValue (id)->load(); }

    const TemporaryHome home;
    BrevaneAudioProcessor processor;
};

/** Counts what a host sees of one parameter: gesture starts and ends and value changes. */
class HostView : private juce::AudioProcessorParameter::Listener
{
public:
    explicit HostView (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~HostView() override { parameter.removeListener (this); }

    int gestureStarts = 0;
    int gestureEnds = 0;
    int changes = 0;
    /** Changes that arrived while no gesture was open. */
    int changesOutsideGestures = 0;

private:
    void parameterValueChanged (int, float) override
    {
        ++changes;
        if (gestureStarts == gestureEnds)
            ++changesOutsideGestures;
    }

    void parameterGestureChanged (int, bool starting) override { ++(starting ? gestureStarts : gestureEnds); }

    juce::AudioProcessorParameter& parameter;
};

/** Puts a component in its own window for the duration of a test, so that it receives real mouse input. */
class OnDesktop
{
public:
    explicit OnDesktop (juce::Component& c) : component (c)
    {
        component.setTopLeftPosition (0, 0);
        component.addToDesktop (0);
        component.setVisible (true);
    }

    ~OnDesktop() { component.removeFromDesktop(); }

private:
    juce::Component& component;
};

/** Mouse input delivered through a window's peer, as the windowing system delivers it: JUCE finds the component
    under the pointer, keeps the pressed one during drags and counts double clicks. */
class DesktopMouse
{
public:
    explicit DesktopMouse (juce::Component& window) : peer (*window.getPeer()) {}

    void moveTo (juce::Point<float> position) { send (position, {}); }
    void press (juce::Point<float> position) { send (position, juce::ModifierKeys::leftButtonModifier); }
    void dragTo (juce::Point<float> position) { send (position, juce::ModifierKeys::leftButtonModifier); }
    void release (juce::Point<float> position) { send (position, {}); }

    void click (juce::Point<float> position)
    {
        moveTo (position);
        press (position);
        release (position);
        // Far enough apart that the next click is not a double click.
        time += 2000;
    }

    void doubleClick (juce::Point<float> position)
    {
        moveTo (position);
        press (position);
        release (position);
        press (position);
        release (position);
        time += 2000;
    }

private:
    void send (juce::Point<float> position, juce::ModifierKeys buttons)
    {
        time += 20;
        peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, buttons,
                               juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                               time);
    }

    juce::ComponentPeer& peer;
    juce::int64 time = juce::Time::currentTimeMillis();
};

} // namespace EditorTest
