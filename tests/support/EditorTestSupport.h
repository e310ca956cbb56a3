#pragma once

#include "support/MessagePump.h"
#include "support/Rendering.h"
#include "support/TemporaryHome.h"
#include "ui/PluginEditor.h"

#include <gtest/gtest.h>

namespace EditorTest
{
using Rendering::render;

/** The preferences file every editor reads, under the current (temporary) home folder. */
inline juce::File preferencesFile()
{
    VH::PreferencesManager preferences (UserPreferences::applicationName);
    return preferences.getUserSettings()->getFile();
}

/** A stored preference as its text, or "<missing>". */
inline juce::String storedPreference (const juce::String& key)
{
    VH::PreferencesManager preferences (UserPreferences::applicationName);
    return preferences.getUserSettings()->getValue (key, "<missing>");
}

inline void storePreference (const juce::String& key, const juce::var& value)
{
    VH::PreferencesManager preferences (UserPreferences::applicationName);
    preferences.getUserSettings()->setValue (key, value);
    preferences.saveIfNeeded();
}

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

/** The editor's children, found by the order in which the window adds them. */
struct EditorChildren
{
    explicit EditorChildren (juce::Component& editor)
    {
        // The corner resizer stays above them all, at the end of the list.
        auto child = [&editor] (int index) { return editor.getChildComponent (index); };
        title = dynamic_cast<juce::Label*> (child (0));
        settingsButton = dynamic_cast<juce::TextButton*> (child (1));
        centreSquare = dynamic_cast<CentreSquare*> (child (2));
        dreamButton = dynamic_cast<juce::ToggleButton*> (child (3));
        resetButton = dynamic_cast<juce::TextButton*> (child (4));

        for (int index = 0; index < 3; ++index)
            modeButtons[static_cast<size_t> (index)] = dynamic_cast<juce::ToggleButton*> (child (5 + index));

        for (int index = 0; index < 6; ++index)
            sliders[static_cast<size_t> (index)] = dynamic_cast<juce::Slider*> (child (8 + index));

        settingsPanel = dynamic_cast<SettingsPanel*> (child (14));
    }

    bool complete() const
    {
        const auto allFound = [] (const auto& list)
        { return std::all_of (list.begin(), list.end(), [] (auto* c) { return c != nullptr; }); };

        return title != nullptr && settingsButton != nullptr && centreSquare != nullptr && dreamButton != nullptr
               && resetButton != nullptr && allFound (modeButtons) && allFound (sliders) && settingsPanel != nullptr;
    }

    juce::Label* title = nullptr;
    juce::TextButton* settingsButton = nullptr;
    CentreSquare* centreSquare = nullptr;
    juce::ToggleButton* dreamButton = nullptr;
    juce::TextButton* resetButton = nullptr;
    std::array<juce::ToggleButton*, 3> modeButtons {};
    /** rvrb, damp, clean, size, mix, output. */
    std::array<juce::Slider*, 6> sliders {};
    SettingsPanel* settingsPanel = nullptr;
};

/** The settings panel's children, found by the order in which the panel adds them. */
struct SettingsChildren
{
    explicit SettingsChildren (juce::Component& panel)
    {
        versionLabel = dynamic_cast<juce::Label*> (panel.getChildComponent (0));
        themeBox = dynamic_cast<juce::ComboBox*> (panel.getChildComponent (1));
        themeLabel = dynamic_cast<juce::Label*> (panel.getChildComponent (2));
        frameRateBox = dynamic_cast<juce::ComboBox*> (panel.getChildComponent (3));
        frameRateLabel = dynamic_cast<juce::Label*> (panel.getChildComponent (4));
        customThemeButton = dynamic_cast<juce::TextButton*> (panel.getChildComponent (5));
        logo = dynamic_cast<VH::VHLogo*> (panel.getChildComponent (6));
        customThemeMenu = dynamic_cast<VH::CustomThemeMenu*> (panel.getChildComponent (7));
    }

    bool complete() const
    {
        return versionLabel != nullptr && themeBox != nullptr && themeLabel != nullptr && frameRateBox != nullptr
               && frameRateLabel != nullptr && customThemeButton != nullptr && logo != nullptr
               && customThemeMenu != nullptr;
    }

    juce::Label* versionLabel = nullptr;
    juce::ComboBox* themeBox = nullptr;
    juce::Label* themeLabel = nullptr;
    juce::ComboBox* frameRateBox = nullptr;
    juce::Label* frameRateLabel = nullptr;
    juce::TextButton* customThemeButton = nullptr;
    VH::VHLogo* logo = nullptr;
    VH::CustomThemeMenu* customThemeMenu = nullptr;
};
} // namespace EditorTest
