#include "support/EditorTestSupport.h"
#include "support/PaintCounter.h"
#include "support/Signals.h"

#include <thread>

using namespace EditorTest;

namespace
{
class EditorLifetimeTest : public EditorFixture
{
};

/** The default window in its own desktop window, with its stored choices applied. */
class EditorInteractionTest : public EditorFixture
{
protected:
    EditorInteractionTest() { pumpMessages(); }

    static juce::Point<float> centreOf (const juce::Component& child)
    {
        return child.getBounds().getCentre().toFloat();
    }

    std::array<bool, 3> modeStates() const
    {
        return { children.modeButtons[0]->getToggleState(), children.modeButtons[1]->getToggleState(),
                 children.modeButtons[2]->getToggleState() };
    }

    /** Pixels of exactly this colour inside the area. */
    static int countPixels (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
    {
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += image.getPixelAt (x, y) == colour ? 1 : 0;
        return count;
    }

    BrevaneAudioProcessorEditor editor { processor };
    const EditorChildren children { editor };
    const OnDesktop window { editor };
    DesktopMouse mouse { editor };
};
} // namespace

TEST_F (EditorInteractionTest, ModeButtonsActAsOneRadioGroup)
{
    ASSERT_TRUE (children.complete());
    HostView host (param (ParamIDs::reverbMode));

    EXPECT_EQ (modeStates(), (std::array<bool, 3> { true, false, false }));

    mouse.click (centreOf (*children.modeButtons[1]));
    EXPECT_EQ (plain (ParamIDs::reverbMode), 1.0f);
    EXPECT_EQ (modeStates(), (std::array<bool, 3> { false, true, false }));
    EXPECT_EQ (host.gestureStarts, 1);
    EXPECT_EQ (host.gestureEnds, 1);
    EXPECT_EQ (host.changes, 1);

    // Clicking the selected mode again sends nothing and keeps it selected.
    mouse.click (centreOf (*children.modeButtons[1]));
    EXPECT_EQ (plain (ParamIDs::reverbMode), 1.0f);
    EXPECT_EQ (modeStates(), (std::array<bool, 3> { false, true, false }));
    EXPECT_EQ (host.gestureStarts, 1);
    EXPECT_EQ (host.changes, 1);

    mouse.click (centreOf (*children.modeButtons[2]));
    EXPECT_EQ (plain (ParamIDs::reverbMode), 2.0f);
    EXPECT_EQ (modeStates(), (std::array<bool, 3> { false, false, true }));
    EXPECT_EQ (host.gestureStarts, 2);
    EXPECT_EQ (host.gestureEnds, 2);
    EXPECT_EQ (host.changesOutsideGestures, 0);
}

TEST_F (EditorInteractionTest, HostAutomationMovesTheControlsWithoutClicks)
{
    ASSERT_TRUE (children.complete());

    // Hosts automate from their own threads too; the controls follow on the message thread.
    std::thread host (
        [this]
        {
            setPlain (ParamIDs::reverbMode, 2.0f);
            setPlain (ParamIDs::rvrb, 0.8f);
            setPlain (ParamIDs::output, 0.25f);
            setPlain (ParamIDs::dream, 1.0f);
            setPlain (ParamIDs::x, 0.0f);
        });
    host.join();
    pumpMessages();

    // The handle sits on the pad's left edge, at mid height: its dot covers this pixel.
    EXPECT_EQ (render (*children.centreSquare).getPixelAt (27, 188), processor.themes.getCurrentTheme().colours.accent);

    EXPECT_EQ (modeStates(), (std::array<bool, 3> { false, false, true }));
    EXPECT_NEAR (children.sliders[0]->getValue(), 0.8, 1.0e-6);
    EXPECT_NEAR (children.sliders[5]->getValue(), 0.25, 1.0e-6);
    EXPECT_TRUE (children.dreamButton->getToggleState());

    setPlain (ParamIDs::reverbMode, 0.0f);
    setPlain (ParamIDs::dream, 0.0f);
    EXPECT_EQ (modeStates(), (std::array<bool, 3> { true, false, false }));
    EXPECT_FALSE (children.dreamButton->getToggleState());
}

TEST_F (EditorInteractionTest, AValueThatIsNotANumberFromTheHostLeavesTheWindowAsItWas)
{
    ASSERT_TRUE (children.complete());
    setPlain (ParamIDs::reverbMode, 1.0f);
    setPlain (ParamIDs::rvrb, 0.8f);
    setPlain (ParamIDs::output, 0.25f);
    setPlain (ParamIDs::dream, 1.0f);
    setPlain (ParamIDs::x, 0.2f);
    pumpMessages();
    const auto before = render (editor);

    // From the message thread the parameters restate their value at once; from the audio thread at its next block.
    const auto sendEverywhere = [this] (float bad)
    {
        for (auto* parameter : processor.getParameters())
            parameter->setValueNotifyingHost (bad);
    };
    const std::function<void (float)> senders[] = {
        sendEverywhere,
        [&] (float bad)
        {
            std::thread host (sendEverywhere, bad);
            host.join();
            processor.prepareToPlay (48000.0, 64);
            juce::AudioBuffer<float> block (2, 64);
            block.clear();
            juce::MidiBuffer midi;
            processor.processBlock (block, midi);
        },
    };

    const auto pixelsChanged = [&]
    {
        const auto after = render (editor);
        auto differing = 0;
        for (int y = 0; y < before.getHeight(); ++y)
            for (int x = 0; x < before.getWidth(); ++x)
                differing += before.getPixelAt (x, y) != after.getPixelAt (x, y) ? 1 : 0;
        return differing;
    };

    for (const auto& send : senders)
        for (const auto bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity() })
        {
            send (bad);
            // Before the parameters restate their values, the controls already show what they hold.
            EXPECT_EQ (pixelsChanged(), 0) << bad;
            pumpMessages (100);

            // Nothing keeps the message thread busy afterwards: only the window's refresh timer still ticks.
            auto messages = 0;
            const auto end = juce::Time::getMillisecondCounter() + 100;
            while (juce::Time::getMillisecondCounter() < end)
                if (juce::dispatchNextMessageOnSystemQueue (true))
                    ++messages;
                else
                    juce::Thread::sleep (1);
            EXPECT_LT (messages, 30) << bad;
            EXPECT_EQ (pixelsChanged(), 0) << bad;
        }
}

TEST_F (EditorInteractionTest, AnIdleWindowRepaintsNothingButShowsEveryChange)
{
    ASSERT_TRUE (children.complete());
    const SettingsChildren settings (*children.settingsPanel);
    ASSERT_TRUE (settings.complete());
    // Where each case must repaint and nothing else may: the pad, the "rvrb" knob and the line from the mix value on
    // to the dream button, where only the window itself draws.
    PaintCounter pad (*children.centreSquare, children.centreSquare->getLocalBounds());
    PaintCounter knob (editor, children.sliders[0]->getBounds());
    PaintCounter line (editor, juce::Rectangle<int>::leftTopRightBottom (
                                   children.sliders[4]->getRight(), children.sliders[4]->getY(),
                                   children.dreamButton->getX(), children.sliders[4]->getBottom()));
    const std::array<std::pair<const char*, PaintCounter*>, 3> parts {
        { { "pad", &pad }, { "knob", &knob }, { "line", &line } }
    };

    processor.prepareToPlay (48000.0, 256);
    juce::MidiBuffer midi;
    // Played from copies: the processor writes its output over the block.
    const auto silence = Signals::silence (2, 256);
    const auto play = [&] (juce::AudioBuffer<float> block) { processor.processBlock (block, midi); };
    const auto fromHostThread = [this] (const char* id, float value)
    { std::thread ([=, this] { setPlain (id, value); }).join(); };

    struct Case
    {
        const char* change;
        std::function<void()> apply;
        /** In the order of `parts`. */
        std::array<bool, 3> repaints;
    };

    const Case cases[] = {
        { "none", [] {}, { false, false, false } },
        { "more silence", [&] { play (silence); }, { false, false, false } },
        // The engine's level falls past the lowest mark for a while after a sound ends; none of it shows.
        { "a level under the lowest mark", [this] { processor.inputLevel = -93.0f; }, { false, false, false } },
        { "a sound", [&] { play (Signals::noise (2, 256)); }, { true, false, false } },
        { "the host moving x", [&] { fromHostThread (ParamIDs::x, 0.2f); }, { true, false, false } },
        { "the host moving y", [&] { fromHostThread (ParamIDs::y, 0.9f); }, { true, false, false } },
        { "the host restating x", [&] { fromHostThread (ParamIDs::x, 0.5f); }, { false, false, false } },
        { "the host turning rvrb", [&] { fromHostThread (ParamIDs::rvrb, 0.8f); }, { false, true, false } },
        // The lines follow the widths of the value texts, so the whole window repaints.
        { "the host changing output", [&] { fromHostThread (ParamIDs::output, -6.0f); }, { true, true, true } },
        { "the host changing mix", [&] { fromHostThread (ParamIDs::mix, 0.3f); }, { true, true, true } },
        // As a new window applies the theme another instance stored, with the settings closed.
        { "another theme",
          [&] { settings.themeBox->setSelectedId (7, juce::sendNotificationAsync); },
          { true, true, true } },
    };

    for (const auto& c : cases)
    {
        // Every case starts from an open window with defaults and a silent input whose level has settled.
        settings.themeBox->setSelectedId (1, juce::sendNotificationSync);
        for (auto* parameter : processor.getParameters())
            parameter->setValueNotifyingHost (parameter->getDefaultValue());
        for (int block = 0; block < 400; ++block)
            play (silence);
        pumpMessages (60);
        for (auto& part : parts)
            part.second->paints = 0;

        // The window refreshes with the display: a tenth of a second holds several refreshes at any chosen rate.
        c.apply();
        pumpMessages (100);

        for (size_t index = 0; index < parts.size(); ++index)
        {
            const auto& [name, counter] = parts[index];
            EXPECT_EQ (counter->paints > 0, c.repaints[index])
                << c.change << ": " << counter->paints << " paints of the " << name;
        }
    }
}

TEST_F (EditorInteractionTest, KnobsShowTheirNameUnlessHoveredAndFieldsTheirValue)
{
    ASSERT_TRUE (children.complete());

    const auto label = [] (juce::Slider& slider)
    {
        juce::String text;
        if (auto* knob = dynamic_cast<SlidersLook*> (&slider.getLookAndFeel()))
            knob->labelFunction (text);
        else if (auto* field = dynamic_cast<TextSlidersLook*> (&slider.getLookAndFeel()))
            field->labelFunction (text);
        return text;
    };

    mouse.moveTo ({ 200.0f, 50.0f });
    const char* names[] = { "Rvrb", "Damp", "Clean", "Size" };
    for (size_t knob = 0; knob < 4; ++knob)
        EXPECT_EQ (label (*children.sliders[knob]), names[knob]);

    EXPECT_EQ (label (*children.sliders[4]), "100%");
    EXPECT_EQ (label (*children.sliders[5]), "+0.0 dB");

    mouse.moveTo (centreOf (*children.sliders[1]));
    EXPECT_EQ (label (*children.sliders[1]), "0%");
    EXPECT_EQ (label (*children.sliders[0]), "Rvrb");

    // A drag released outside the knob leaves it showing its name again.
    mouse.press (centreOf (*children.sliders[1]));
    mouse.dragTo ({ 150.0f, 520.0f });
    EXPECT_EQ (label (*children.sliders[1]), juce::String (param (ParamIDs::damp).getCurrentValueAsText()));
    mouse.release ({ 200.0f, 50.0f });
    EXPECT_EQ (label (*children.sliders[1]), "Damp");
}

TEST_F (EditorInteractionTest, DoubleClickOnAKnobRestoresItsDefault)
{
    ASSERT_TRUE (children.complete());
    setPlain (ParamIDs::size, 0.9f);

    mouse.doubleClick (centreOf (*children.sliders[3]));
    EXPECT_NEAR (plain (ParamIDs::size), 0.5f, 1.0e-6f);
}

TEST_F (EditorInteractionTest, DreamButtonTogglesInOneGesture)
{
    ASSERT_TRUE (children.complete());
    HostView host (param (ParamIDs::dream));

    mouse.click (centreOf (*children.dreamButton));
    EXPECT_EQ (plain (ParamIDs::dream), 1.0f);
    EXPECT_TRUE (children.dreamButton->getToggleState());
    EXPECT_EQ (host.gestureStarts, 1);
    EXPECT_EQ (host.gestureEnds, 1);

    mouse.click (centreOf (*children.dreamButton));
    EXPECT_EQ (plain (ParamIDs::dream), 0.0f);
    EXPECT_EQ (host.changesOutsideGestures, 0);
}

TEST_F (EditorInteractionTest, ResetButtonRequestsAFlush)
{
    ASSERT_TRUE (children.complete());
    EXPECT_FALSE (processor.flushRequest.load());

    mouse.click (centreOf (*children.resetButton));
    EXPECT_TRUE (processor.flushRequest.load());
}

TEST_F (EditorInteractionTest, TitleClickTogglesBypass)
{
    ASSERT_TRUE (children.complete());
    HostView host (param (ParamIDs::bypassAll));
    const juce::Point<float> onTitle { 100.0f, 50.0f };
    // Between the title and the gear: the window's own background.
    const juce::Point<float> background { 329.0f, 50.0f };

    mouse.click (onTitle);
    EXPECT_EQ (plain (ParamIDs::bypassAll), 1.0f);

    mouse.click (onTitle);
    EXPECT_EQ (plain (ParamIDs::bypassAll), 0.0f);
    EXPECT_EQ (host.changes, 2);

    // A press on the background released over the title toggles too.
    mouse.moveTo (background);
    mouse.press (background);
    mouse.dragTo (onTitle);
    mouse.release (onTitle);
    EXPECT_EQ (plain (ParamIDs::bypassAll), 1.0f);

    // A release of a press on a control belongs to that control.
    const auto onPad = centreOf (*children.centreSquare);
    mouse.moveTo (onPad);
    mouse.press (onPad);
    mouse.dragTo (onTitle);
    mouse.release (onTitle);
    EXPECT_EQ (plain (ParamIDs::bypassAll), 1.0f);

    mouse.click (background);
    EXPECT_EQ (plain (ParamIDs::bypassAll), 1.0f);
    EXPECT_EQ (host.changes, 3);
}

TEST_F (EditorInteractionTest, BypassDimsEverythingButTheTitle)
{
    ASSERT_TRUE (children.complete());
    const auto text = processor.themes.getCurrentTheme().colours.text;
    const auto titleArea = EditorLayout::forSize (400, 701).title.getIntersection (editor.getLocalBounds());
    const auto padArea = EditorLayout::forSize (400, 701).centreSquare;

    const auto active = render (editor);
    setPlain (ParamIDs::bypassAll, 1.0f);
    const auto bypassed = render (editor);

    // The title drawn again on top stays solid; only its antialiased edge may differ.
    const auto titlePixels = countPixels (active, titleArea, text);
    EXPECT_GT (titlePixels, 1000);
    EXPECT_NEAR (countPixels (bypassed, titleArea, text), titlePixels, titlePixels / 100);
    EXPECT_GT (countPixels (active, padArea, text), 1000);
    EXPECT_EQ (countPixels (bypassed, padArea, text), 0);

    // The frame line of the pad, half-way between its own colour and the background.
    const auto frame = bypassed.getPixelAt (17, padArea.getCentreY());
    const auto halfWay = text.interpolatedWith (processor.themes.getCurrentTheme().colours.background, 0.5f);
    EXPECT_NEAR (frame.getRed(), halfWay.getRed(), 2);
    EXPECT_NEAR (frame.getGreen(), halfWay.getGreen(), 2);
    EXPECT_NEAR (frame.getBlue(), halfWay.getBlue(), 2);
}

TEST_F (EditorLifetimeTest, FirstPictureOfANewWindowIsAlreadyRight)
{
    setPlain (ParamIDs::output, -0.4f);
    setPlain (ParamIDs::mix, 0.35f);
    BrevaneAudioProcessorEditor editor (processor);

    // Nothing drawn may depend on an earlier paint, such as the value texts' width under the connector lines.
    const auto first = render (editor);
    const auto second = render (editor);

    EXPECT_EQ (Rendering::countDifferences (first, second), 0);
}

TEST_F (EditorInteractionTest, GearOpensTheSettingsAndAClickBesideThemClosesThem)
{
    ASSERT_TRUE (children.complete());
    auto& panel = *children.settingsPanel;
    EXPECT_FALSE (panel.isVisible());

    mouse.click (centreOf (*children.settingsButton));
    EXPECT_TRUE (panel.isVisible());
    const auto* hit = editor.getComponentAt (200, 500);
    EXPECT_TRUE (hit == &panel || panel.isParentOf (hit));

    // The panel covers the pad: a press there changes nothing underneath.
    mouse.click ({ 200.0f, 370.0f });
    EXPECT_TRUE (panel.isVisible());
    EXPECT_EQ (plain (ParamIDs::x), 0.5f);

    mouse.click ({ 200.0f, 120.0f });
    EXPECT_FALSE (panel.isVisible());

    // Closed, it lets clicks through again.
    mouse.click ({ 300.0f, 300.0f });
    EXPECT_GT (plain (ParamIDs::x), 0.5f);
}

TEST_F (EditorInteractionTest, WhileTheLevelMovesThePadRefreshesAtTheChosenRate)
{
    ASSERT_TRUE (children.complete());
    const SettingsChildren settings (*children.settingsPanel);
    ASSERT_TRUE (settings.complete());
    PaintCounter pad (*children.centreSquare, children.centreSquare->getLocalBounds());

    // The level rises at every message, far more often than any refresh rate; the pad draws what it finds.
    const auto paintsInASecond = [&] (int frameRateId)
    {
        settings.frameRateBox->setSelectedId (frameRateId, juce::sendNotificationSync);
        pumpMessages (100);
        pad.paints = 0;
        auto messages = 0;

        for (const auto end = juce::Time::getMillisecondCounter() + 1000; juce::Time::getMillisecondCounter() < end;)
        {
            processor.inputLevel = -60.0f + 0.01f * static_cast<float> (++messages % 6000);
            if (! juce::dispatchNextMessageOnSystemQueue (true))
                juce::Thread::sleep (1);
        }

        return pad.paints;
    };

    // The first choice is 30 a second, the last 144; the display's own rate caps what any window draws.
    const auto at30 = paintsInASecond (1);
    const auto at144 = paintsInASecond (3);
    EXPECT_GT (at30, 10);
    EXPECT_LE (at30, 41);
    EXPECT_GT (at144, at30 + 5);
}

TEST_F (EditorInteractionTest, ChosenThemeRecoloursTheWindow)
{
    ASSERT_TRUE (children.complete());
    const SettingsChildren settings (*children.settingsPanel);
    ASSERT_TRUE (settings.complete());

    settings.themeBox->setSelectedId (7, juce::sendNotificationSync);
    EXPECT_EQ (render (editor).getPixelAt (329, 50), juce::Colour (0xff151515));
}

TEST_F (EditorInteractionTest, EditedCustomColourShowsAtOnce)
{
    ASSERT_TRUE (children.complete());
    const SettingsChildren settings (*children.settingsPanel);
    ASSERT_TRUE (settings.complete());

    settings.themeBox->setSelectedId (11, juce::sendNotificationSync);
    mouse.click (centreOf (*children.settingsButton));
    mouse.click (centreOf (*settings.customThemeButton) + children.settingsPanel->getPosition().toFloat());
    ASSERT_TRUE (settings.customThemeMenu->isVisible());

    const ColourRows rows (*settings.customThemeMenu);
    ASSERT_TRUE (rows.complete());
    auto* code = rows.code (0);
    ASSERT_NE (code, nullptr);
    code->showEditor();
    code->getCurrentTextEditor()->setText ("#203040");
    code->getCurrentTextEditor()->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    pumpMessages (10);

    EXPECT_EQ (code->getText(), "#203040");
    EXPECT_EQ (processor.themes.getCurrentTheme().colours.background, juce::Colour (0xff203040));
    EXPECT_EQ (storedPreference ("custom_theme_background"), "ff203040");

    settings.customThemeMenu->setVisible (false);
    children.settingsPanel->setVisible (false);
    EXPECT_EQ (render (editor).getPixelAt (329, 50), juce::Colour (0xff203040));
}

TEST_F (EditorInteractionTest, StoredCustomThemeIsLoadedWhenTheWindowOpens)
{
    storePreference ("theme", 11);
    storePreference ("custom_theme_background", "ff102030");
    storePreference ("custom_theme_accent", "ffa0b0c0");

    BrevaneAudioProcessorEditor reopened (processor);
    pumpMessages();

    EXPECT_EQ (processor.themes.getSelectedIndex(), 10);
    EXPECT_EQ (processor.themes.getCurrentTheme().colours.background, juce::Colour (0xff102030));
    EXPECT_EQ (render (reopened).getPixelAt (329, 50), juce::Colour (0xff102030));

    const SettingsChildren settings (*EditorChildren (reopened).settingsPanel);
    ASSERT_TRUE (settings.complete());
    const ColourRows rows (*settings.customThemeMenu);
    ASSERT_TRUE (rows.complete());
    EXPECT_EQ (rows.code (3)->getText(), "#A0B0C0");
}

TEST_F (EditorLifetimeTest, OpensAndClosesRepeatedlyWhileAudioRuns)
{
    processor.prepareToPlay (48000.0, 256);
    std::atomic<bool> running { true };

    // The audio thread keeps processing and automating while windows come and go.
    std::thread audio (
        [this, &running]
        {
            juce::AudioBuffer<float> buffer (2, 256);
            juce::MidiBuffer midi;
            juce::Random random (7);
            auto& x = param (ParamIDs::x);

            while (running.load())
            {
                for (int channel = 0; channel < 2; ++channel)
                    for (int i = 0; i < buffer.getNumSamples(); ++i)
                        buffer.setSample (channel, i, random.nextFloat() - 0.5f);

                processor.processBlock (buffer, midi);
                x.setValueNotifyingHost (random.nextFloat());
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
            }
        });

    for (int round = 0; round < 12; ++round)
    {
        auto editor = std::unique_ptr<juce::AudioProcessorEditor> (processor.createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        {
            const OnDesktop window (*editor);
            pumpMessages (round % 3 == 0 ? 0 : 40);
        }

        // As a host's wrapper does before it deletes the window.
        processor.editorBeingDeleted (editor.get());
    }

    running = false;
    audio.join();
    pumpMessages();
    processor.releaseResources();
    EXPECT_EQ (processor.getActiveEditor(), nullptr);
}

TEST_F (EditorLifetimeTest, AReopenedWindowDrawsAtOnceInTheThemeTheProcessorKeeps)
{
    {
        BrevaneAudioProcessorEditor first (processor);
        pumpMessages();
        const SettingsChildren settings (*EditorChildren (first).settingsPanel);
        ASSERT_TRUE (settings.complete());
        settings.themeBox->setSelectedId (7, juce::sendNotificationSync);
    }

    // Another instance's window stores another choice meanwhile; it reaches this one only asynchronously.
    storePreference ("theme", 1);

    BrevaneAudioProcessorEditor reopened (processor);
    EXPECT_EQ (processor.themes.getSelectedIndex(), 6);
    EXPECT_EQ (render (reopened).getPixelAt (329, 50), juce::Colour (0xff151515));

    pumpMessages();
    EXPECT_EQ (processor.themes.getSelectedIndex(), 0);
    EXPECT_EQ (render (reopened).getPixelAt (329, 50), juce::Colour (0xfffdf9fc));
}

TEST_F (EditorLifetimeTest, ChoicesArrivingAfterTheWindowClosedAreDropped)
{
    storePreference ("theme", 4);
    processor.themes.select (8);

    {
        const BrevaneAudioProcessorEditor editor (processor);
    }
    pumpMessages();

    // The window's stored selections were still on their way: nothing may apply them now.
    EXPECT_EQ (processor.themes.getSelectedIndex(), 8);
    EXPECT_EQ (storedPreference ("fps"), "<missing>");
}
