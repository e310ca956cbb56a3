/*
 * Drives the plug-in's preset features end to end through a real editor, its settings panel and
 * preset files kept in a temporary home. It covers factory presets loaded from the table, user
 * presets saved, listed, replaced and deleted, bad names and damaged files refused, unwritable
 * folders reported, concurrent saves, where the data folder lies, and the preset name carried in a
 * project's state. The PresetTest fixture puts an editor on the desktop with its settings panel
 * open. It offers helpers that act as a user does: choosing a menu item, saving under a name, and
 * pushing every parameter to a far value. Free helpers read the factory table independently,
 * snapshot every parameter's plain value, and build or unwrap state blocks so tests can feed
 * hand-made states and files to the processor. Tests compare those snapshots, file bytes and
 * dialog texts before and after each action, so a refused action must leave all of them unchanged.
 */
#include "PluginState.h"
#include "support/EditorTestSupport.h"
#include "support/HostActions.h"
#include "support/Signals.h"
#include "ui/Themes.h"

#include <sys/stat.h>

#include <fstream>
#include <thread>

using namespace EditorTest;

namespace
{
/** A normalised value far from the given one: set before a preset loads, it makes the preset move every parameter. */
float farFrom (float normalised) { return normalised < 0.5f ? 1.0f : 0.0f; }

/** A factory preset as the table's file says: its name and the text of every parameter, by parameter ID. */
struct TablePreset
{
    // Read from the entry's "name" field; an entry without one gives an empty name.
    juce::String name;
    // Holds every field of the entry except "name" and "comment", each as the text the parameter
    // should display once the preset has loaded.
    std::map<juce::String, juce::String> texts;
};

/** The factory table in its order, read here with JUCE's JSON parser rather than the plug-in's own reader, so that
    a fault of that reader shows. */
std::vector<TablePreset> factoryTable()
{
    juce::var table;
    // If the text does not parse to a JSON array, getArray below gives null and the list comes
    // back empty, which the first test's ASSERT_FALSE on the table catches.
    const auto parsing = juce::JSON::parse (juce::File (BREVANE_PRESET_TABLE).loadFileAsString(), table);
    EXPECT_TRUE (parsing.wasOk()) << parsing.getErrorMessage();
    std::vector<TablePreset> presets;

    if (const auto* entries = table.getArray())
        for (const auto& entry : *entries)
        {
            TablePreset preset { entry["name"].toString(), {} };

            // Only parameter fields are kept, so that texts.at(id) in the first test finds each
            // ID; an ID missing from an entry makes at() throw instead of comparing against an
            // empty text.
            if (auto* fields = entry.getDynamicObject())
                for (const auto& [field, text] : fields->getProperties())
                    if (field.toString() != "name" && field.toString() != "comment")
                        preset.texts[field.toString()] = text.toString();

            presets.push_back (std::move (preset));
        }

    return presets;
}

/** Every parameter's plain value, by ID. */
std::map<juce::String, float> settingsOf (BrevaneAudioProcessor& processor)
{
    // Values are read through the value tree state's raw atomics, so they are plain values in each
    // parameter's own range, not the 0 to 1 values getValue gives. Two maps compare equal only
    // when every ID and every value match exactly.
    std::map<juce::String, float> values;
    for (auto* parameter : processor.getParameters())
    {
        // The reference dynamic_cast throws std::bad_cast if any parameter is not a
        // RangedAudioParameter.
        const auto& id = dynamic_cast<juce::RangedAudioParameter&> (*parameter).paramID;
        values[id] = processor.parameters.getRawParameterValue (id)->load();
    }
    return values;
}

/** A state block around an XML text, as JUCE wraps one. */
juce::MemoryBlock stateBlock (const juce::String& xml)
{
    // Layout: four header bytes, a four-byte count of the XML's UTF-8 bytes, the XML, then one
    // zero byte; xmlTextOf strips exactly these nine extra bytes again.
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt (static_cast<int> (xml.getNumBytesAsUTF8()));
    out << xml;
    out.writeByte (0);
    return out.getMemoryBlock();
}

/** The state block of eleven PARAM elements with one value replaced or left out. */
juce::MemoryBlock stateWith (const juce::String& id, const char* value)
{
    // A fresh processor gives the default state, so in the result only the one named value differs
    // from the defaults.
    BrevaneAudioProcessor processor;
    const auto xml = processor.parameters.copyState().createXml();

    // Only the first element whose id matches is touched; if none matches, the block is the
    // default state unchanged.
    for (auto* element : xml->getChildIterator())
        if (element->getStringAttribute ("id") == id)
        {
            // A null value removes the element, which the "Incomplete" case uses to make a state
            // lacking one parameter. The break right after matters, because the iteration must not
            // continue past an element that has just been deleted.
            if (value == nullptr)
                xml->removeChildElement (element, true);
            else
                element->setAttribute ("value", value);
            break;
        }

    // The header's byte count is taken from this exact single-line text.
    return stateBlock (xml->toString (juce::XmlElement::TextFormat().singleLine()));
}

/** The XML text of a state block. */
juce::String xmlTextOf (const juce::MemoryBlock& block)
{
    // Skips the eight header bytes and drops the trailing zero: a block around 100 bytes of XML is
    // 109 bytes long, and this reads bytes 8 to 107.
    return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8,
                                   static_cast<int> (block.getSize()) - 9);
}

/** What the combo box shows: its text, or the placeholder when nothing is chosen. */
juce::String shownIn (const juce::ComboBox& box)
{
    // With no selection and an empty text, the box draws its placeholder, so comparing against "No
    // preset" checks what the user sees rather than an empty string.
    return box.getSelectedId() == 0 && box.getText().isEmpty() ? box.getTextWhenNothingSelected() : box.getText();
}

// Serialises the parameters with PluginState::save, giving the bytes that a preset file is
// expected to hold exactly.
juce::MemoryBlock stateOf (BrevaneAudioProcessor& processor)
{
    juce::MemoryBlock block;
    PluginState::save (processor.parameters, block);
    return block;
}

/** What a host sees of the processor as a whole, in order: gesture starts and ends and value changes. */
class ProcessorHostLog : private juce::AudioProcessorListener
{
public:
    // Registers in the constructor and unregisters in the destructor, so only calls made while the
    // log lives are recorded; it must be destroyed before the processor it watches.
    explicit ProcessorHostLog (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~ProcessorHostLog() override { processor.removeListener (this); }

    /** "begin 3", "set 3", "end 3" and so on. */
    juce::StringArray events;

private:
    // The value itself is ignored: each callback appends one line in arrival order, and only that
    // order is checked.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
    {
        events.add ("set " + juce::String (index));
    }

    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        events.add ("begin " + juce::String (index));
    }

    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        events.add ("end " + juce::String (index));
    }

    // Left empty: changes to the processor as a whole are not part of the gesture order being
    // checked.
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    juce::AudioProcessor& processor;
};

/** A window on the desktop with its settings open, clicked as a user clicks. */
class PresetTest : public EditorFixture
{
protected:
    // Pending messages are handled first, so the work of putting the window on the desktop is done
    // before the settings button is clicked; every test then starts with the panel open.
    PresetTest()
    {
        pumpMessages();
        mouse.click (centreOf (*children.settingsButton));
    }

    // getBounds gives the child's rectangle in its parent's coordinates, so the point is in those
    // coordinates too.
    static juce::Point<float> centreOf (const juce::Component& child)
    {
        return child.getBounds().getCentre().toFloat();
    }

    void click (juce::Component& child) { mouse.click (centreOf (child)); }

    /** Chooses the menu item with this text, as the menu does when it is clicked. */
    void choose (const juce::String& text, PresetChildren& where)
    {
        // idOf gives 0 for a text not in the list. A failed ASSERT_NE returns from this helper
        // only, and the test then goes on and fails in its later checks. Selecting with a
        // synchronous notification runs the box's change handler before this returns, so the
        // preset has loaded by the time the caller reads the parameters.
        const auto id = where.idOf (text);
        ASSERT_NE (id, 0) << text.quoted() << " is not listed: " << where.items().joinIntoString (" | ");
        where.box->setSelectedId (id, juce::sendNotificationSync);
    }

    // Uses the fixture's own panel; tests on a second instance pass their own PresetChildren.
    void choose (const juce::String& text) { choose (text, presets); }

    /** Opens the menu and closes it again: the list is read when the menu opens. */
    void openMenu()
    {
        // Dismissing at once leaves no menu open to catch later clicks, and pumping messages lets
        // the dismissal finish before the test reads the items.
        presets.box->showPopup();
        juce::PopupMenu::dismissAllActiveMenus();
        pumpMessages();
    }

    /** Save, a name typed, and Save in the dialog. */
    void saveAs (const juce::String& name)
    {
        // Both fields must be visible before typing. When the dialog refuses a name, it stays open
        // with the typed text still in the field, which the name tests read back.
        click (*presets.saveButton);
        ASSERT_TRUE (presets.dialog->isVisible());
        ASSERT_TRUE (presets.name->isVisible());
        presets.name->setText (name);
        click (*presets.confirm);
    }

    // Goes through setValueNotifyingHost, so listeners and the host hear each change. Afterwards
    // every parameter sits at 0 or 1 normalised, at least half its range from where it was.
    void setEveryParameterFarFromItsValue()
    {
        for (auto* parameter : processor.getParameters())
            parameter->setValueNotifyingHost (farFrom (parameter->getValue()));
    }

    // The order matters: children reads the editor, the window and mouse use it, and presets reads
    // the panel that children found. Members are built top to bottom and destroyed in reverse, so
    // the editor outlives them all.
    BrevaneAudioProcessorEditor editor { processor };
    const EditorChildren children { editor };
    const OnDesktop window { editor };
    DesktopMouse mouse { editor };
    PresetChildren presets { *children.settingsPanel };
};
} // namespace

TEST_F (PresetTest, EachFactoryPresetSetsWhatTheTableSaysAndKeepMixAndOutputKeepsThose)
{
    ASSERT_TRUE (presets.complete());
    const auto table = factoryTable();
    ASSERT_FALSE (table.empty());
    // Before any choice the box shows its placeholder, not an empty name.
    EXPECT_EQ (shownIn (*presets.box), "No preset");

    // The list is the table, in its order.
    juce::StringArray names;
    for (const auto& preset : table)
        names.add (preset.name);
    // The StringArray comparison depends on order, so it fails if the menu sorts, adds or skips a
    // factory preset.
    EXPECT_EQ (presets.items(), names);

    // The first pass loads every preset with keep off. The second turns keep on with one click and
    // loads them all again, so that click is the only difference between the passes.
    for (const auto keep : { false, true })
    {
        // The switch is a click, stored at once and shown again by the next window.
        if (keep)
        {
            click (*presets.keepButton);
            // The preference is written at the click, not when the editor closes; the editor
            // reopened at the end checks that it is read back.
            EXPECT_EQ (storedPreference ("keep_mix_output"), "1");
        }
        ASSERT_EQ (presets.keepButton->getToggleState(), keep);

        for (const auto& preset : table)
        {
            // Pushing everything away first means a preset value that happens to equal the old
            // value cannot pass by accident. The before snapshot holds the pushed values, which
            // kept parameters must still have.
            setEveryParameterFarFromItsValue();
            const auto before = settingsOf (processor);
            choose (preset.name);

            for (auto* parameter : processor.getParameters())
            {
                const auto& id = dynamic_cast<juce::RangedAudioParameter&> (*parameter).paramID;
                // Only IDs in mixAndOutputIDs are spared, and only in the keep pass.
                const auto kept = keep && SettingsPanel::mixAndOutputIDs.contains (id);

                // Kept parameters are compared as plain values. The others are compared by
                // displayed text, because the table stores text.
                if (kept)
                    EXPECT_EQ (plain (id.toRawUTF8()), before.at (id)) << preset.name << ", " << id;
                else
                    EXPECT_EQ (parameter->getCurrentValueAsText(), preset.texts.at (id)) << preset.name << ", " << id;
            }

            EXPECT_EQ (presets.box->getText(), preset.name);
            EXPECT_EQ (processor.chosenPreset.getName(), preset.name);
            // Loading must not count as a change, even in the keep pass, where mix and output
            // differ from the preset's own values.
            EXPECT_FALSE (processor.chosenPreset.isChanged()) << preset.name;
        }
    }

    // Any parameter moved away marks the name as changed.
    setPlain (ParamIDs::size, 0.123f);
    // The last preset loaded in the loop is still chosen, so its name gets the " *" mark.
    EXPECT_EQ (presets.box->getText(), table.back().name + " *");

    // A second editor on the same processor reads the stored keep preference and so starts with
    // the toggle on.
    BrevaneAudioProcessorEditor reopened (processor);
    EXPECT_TRUE (PresetChildren (*EditorChildren (reopened).settingsPanel).keepButton->getToggleState());
}

TEST_F (PresetTest, AHostSeesOneGesturePerParameterAroundItsChange)
{
    ASSERT_TRUE (presets.complete());

    for (const auto keep : { false, true })
    {
        // Clicks only when the toggle differs from the wanted state, so each pass starts right
        // whatever state the toggle had.
        if (presets.keepButton->getToggleState() != keep)
            click (*presets.keepButton);

        // Parameters are pushed away before the views and the log exist, so those moves are not
        // recorded.
        setEveryParameterFarFromItsValue();
        // Holds one HostView per parameter, in parameter index order, which the check below relies
        // on when it indexes views by getParameterIndex.
        std::vector<std::unique_ptr<HostView>> views;
        for (auto* parameter : processor.getParameters())
            views.push_back (std::make_unique<HostView> (*parameter));
        const ProcessorHostLog log (processor);

        choose (keep ? "Cathedral" : "Dream Pad");

        // The expected log is one begin, set, end triple per moved parameter, in parameter order,
        // so a preset never opens several gestures at once. For three parameters with index 1
        // kept, it reads begin 0, set 0, end 0, begin 2, set 2, end 2.
        juce::StringArray expected;
        for (auto* parameter : processor.getParameters())
        {
            const auto& id = dynamic_cast<juce::RangedAudioParameter&> (*parameter).paramID;
            if (keep && SettingsPanel::mixAndOutputIDs.contains (id))
                continue;

            const juce::String index (parameter->getParameterIndex());
            expected.addArray ({ "begin " + index, "set " + index, "end " + index });
        }

        EXPECT_EQ (log.events, expected) << log.events.joinIntoString (", ");

        for (auto* parameter : processor.getParameters())
        {
            const auto& id = dynamic_cast<juce::RangedAudioParameter&> (*parameter).paramID;
            const auto& view = *views[static_cast<size_t> (parameter->getParameterIndex())];
            const auto kept = keep && SettingsPanel::mixAndOutputIDs.contains (id);
            // Kept parameters see no gesture at all. Every other parameter sees exactly one
            // gesture, closed, with its change inside it.
            EXPECT_EQ (view.gestureStarts, kept ? 0 : 1) << id;
            EXPECT_EQ (view.gestureEnds, view.gestureStarts) << id;
            EXPECT_EQ (view.changesOutsideGestures, 0) << id;
        }
    }
}

TEST_F (PresetTest, SavedInOneInstanceListedAndRestoredInAnotherAndDeletedThere)
{
    ASSERT_TRUE (presets.complete());
    // A name with non-ASCII letters and spaces, to check that both the file name and the listed
    // name come through unchanged.
    const juce::String name = juce::CharPointer_UTF8 ("Salle \xc3\xa0 Z\xc3\xbcrich 2");
    const auto file = home.presetsFolder().getChildFile (name + ".brevanepreset");
    const auto other = home.presetsFolder().getChildFile ("Other.brevanepreset");

    // Six parameters are moved from their defaults, so the saved file differs from a fresh state
    // and the other instance must reproduce all of them.
    setPlain (ParamIDs::x, -0.25f);
    setPlain (ParamIDs::rvrb, 0.8f);
    setPlain (ParamIDs::reverbMode, 2.0f);
    setPlain (ParamIDs::dream, 1.0f);
    setPlain (ParamIDs::mix, 0.6f);
    setPlain (ParamIDs::output, -0.3f);
    // Other is saved first, so the folder holds two presets and the order of the listing can be
    // checked.
    saveAs ("Other");
    // Typed with spaces around it: the file and the shown name use the trimmed name, as the file
    // path and later checks expect.
    saveAs ("  " + name + "  ");
    // Taken after saving; the second instance must reach exactly these values by loading the file.
    const auto saved = settingsOf (processor);

    // The file is the block the processor saves for a host, naming no preset; no other file is left behind.
    ASSERT_TRUE (file.existsAsFile());
    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    // The file holds the same bytes as the processor's own state, so a preset file is a host state
    // block and not a separate format.
    EXPECT_EQ (bytes, stateOf (processor));
    EXPECT_EQ (home.presetsFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2);
    EXPECT_FALSE (presets.dialog->isVisible());
    EXPECT_EQ (presets.box->getText(), name);

    // Another instance, as another format would be, lists it after the factory presets, sorted by name.
    BrevaneAudioProcessor secondProcessor;
    // A separate processor and editor share no objects with the fixture, so the preset can reach
    // them only through the file on disk.
    BrevaneAudioProcessorEditor second (secondProcessor);
    PresetChildren secondPresets (*EditorChildren (second).settingsPanel);
    ASSERT_TRUE (secondPresets.complete());
    const auto items = secondPresets.items();
    const auto numFactory = static_cast<int> (factoryTable().size());
    // Factory presets come first, then an empty item, then the user presets by name: Other sorts
    // before the Salle name because O comes before S.
    ASSERT_EQ (items.size(), numFactory + 3);
    EXPECT_EQ (items[numFactory], "");
    EXPECT_EQ (items[numFactory + 1], "Other");
    EXPECT_EQ (items[numFactory + 2], name);

    // Loads the file in the second instance; its values must equal the first instance's snapshot
    // exactly.
    choose (name, secondPresets);
    EXPECT_EQ (settingsOf (secondProcessor), saved);
    EXPECT_EQ (secondPresets.box->getText(), name);

    // Saving over a name asks first; cancelled, the file stays as it was.
    setPlain (ParamIDs::size, 0.9f);
    // size was changed in the first instance, so a replacing file would differ from the old bytes.
    // The same name again now opens a question instead of saving.
    saveAs (name);
    EXPECT_TRUE (presets.dialog->isVisible());
    EXPECT_EQ (presets.message->getText(), "A preset named \"" + name + "\" exists already. Replace it?");
    click (*presets.cancel);
    juce::MemoryBlock afterCancel;
    ASSERT_TRUE (file.loadFileAsData (afterCancel));
    // The file being byte for byte the first save shows that Cancel wrote nothing.
    EXPECT_EQ (afterCancel, bytes);

    saveAs (name);
    // Confirming writes the current state, including the new size.
    click (*presets.confirm);
    juce::MemoryBlock replaced;
    ASSERT_TRUE (file.loadFileAsData (replaced));
    EXPECT_EQ (replaced, stateOf (processor));

    // Deleting asks, then removes exactly that file.
    const juce::File notes = home.presetsFolder().getChildFile ("notes.txt");
    // A file that is not a preset, in the same folder, which deleting must leave untouched.
    ASSERT_TRUE (notes.replaceWithText ("mine"));
    // The second editor is not put on the desktop, so its buttons are pressed through onClick
    // rather than with the mouse.
    secondPresets.deleteButton->onClick();
    EXPECT_TRUE (secondPresets.dialog->isVisible());
    EXPECT_EQ (secondPresets.message->getText(), "Delete the preset \"" + name + "\"? This cannot be undone.");
    // Confirm deletes the preset the second instance has chosen, the one it loaded above.
    secondPresets.confirm->onClick();

    // After deleting, nothing is chosen and the name has left the list, but the parameters keep
    // the deleted preset's values.
    EXPECT_FALSE (file.exists());
    EXPECT_TRUE (other.existsAsFile());
    EXPECT_EQ (notes.loadFileAsString(), "mine");
    EXPECT_EQ (shownIn (*secondPresets.box), "No preset");
    EXPECT_EQ (secondPresets.idOf (name), 0);
    EXPECT_EQ (settingsOf (secondProcessor), saved);

    // A factory preset is never deleted.
    choose ("Drum Room", secondPresets);
    // With a factory preset chosen, Delete opens an explanation instead of the delete question.
    secondPresets.deleteButton->onClick();
    EXPECT_EQ (secondPresets.message->getText(), "Choose one of your own presets to delete it. Factory presets stay.");
}

TEST_F (PresetTest, ANameThatCannotBeAFileNameIsAskedForAgainAndNothingIsWritten)
{
    struct Case
    {
        const char* what;
        juce::String typed;
        juce::String message;
    };

    // 61 characters, one past the limit; the 60-character name at the end must be accepted.
    const juce::String tooLong = juce::String::repeatedString ("x", 61);
    // Shared by every case with a forbidden character.
    const juce::String forbidden = "A preset name cannot hold / \\ : * ? \" < > | or invisible characters.";
    // Each case expects one exact message, so the order of the checks shows. A name of spaces is
    // treated as missing rather than forbidden. Two dots get the dot message. Factory names are
    // matched ignoring case and reported in the factory's spelling, so "vocal hall" is refused as
    // "Vocal Hall".
    const Case cases[] = {
        { "empty", "", "Please give the preset a name." },
        { "blank", "   ", "Please give the preset a name." },
        { "a slash", "/", forbidden },
        { "a folder in the name", "a/b", forbidden },
        { "a colon", "a:b", forbidden },
        { "the folder above", "..", "A preset name cannot start or end with a dot." },
        { "a hidden file", ".hidden", "A preset name cannot start or end with a dot." },
        { "too long", tooLong, "A preset name can be at most 60 characters long." },
        { "a tab", "tab\tname", forbidden },
        { "a mark that turns the text around", juce::CharPointer_UTF8 ("Hall\xe2\x80\xaeLlah"), forbidden },
        { "a space nobody sees", juce::CharPointer_UTF8 ("\xe2\x80\x8b"), forbidden },
        { "a factory preset's name", "vocal hall", "\"Vocal Hall\" is a factory preset. Please choose another name." },
    };

    ASSERT_TRUE (presets.complete());
    // damp is moved away from its default; every refused save must leave this snapshot as it is.
    setPlain (ParamIDs::damp, 0.7f);
    const auto before = settingsOf (processor);

    for (const auto& c : cases)
    {
        saveAs (c.typed);

        EXPECT_TRUE (presets.dialog->isVisible()) << c.what;
        EXPECT_TRUE (presets.name->isVisible()) << c.what;
        // The field keeps exactly what was typed, untrimmed, so the user can correct it.
        EXPECT_EQ (presets.name->getText(), c.typed) << c.what;
        EXPECT_EQ (presets.message->getText(), c.message) << c.what;
        // A refused save does not create even the folder above the presets folder.
        EXPECT_FALSE (home.presetsFolder().getParentDirectory().exists()) << c.what;
        EXPECT_EQ (settingsOf (processor), before) << c.what;
        // A refused save chooses no preset name.
        EXPECT_EQ (processor.chosenPreset.getName(), "") << c.what;
        // Cancel closes the dialog, so the next case starts again from the Save button.
        click (*presets.cancel);
        EXPECT_FALSE (presets.dialog->isVisible()) << c.what;
    }

    // Sixty characters are enough, and return saves as the button does.
    const auto longest = juce::String::repeatedString ("y", 60);
    // The other way to save: Return in the name field confirms in place of the button.
    click (*presets.saveButton);
    presets.name->setText (longest);
    presets.name->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // Messages are pumped so that whatever Return set off has run before the file is looked for.
    pumpMessages();
    EXPECT_TRUE (home.presetsFolder().getChildFile (longest + ".brevanepreset").existsAsFile());
    EXPECT_FALSE (presets.dialog->isVisible());
}

TEST_F (PresetTest, AFileThatIsNoCompleteSettingIsListedAsUnavailableLeftAloneAndNeverLoaded)
{
    struct Case
    {
        const char* name;
        std::function<bool (const juce::File&)> make;
        const char* message;
    };

    // write turns a block into a maker that writes it as the file. The block is captured by value,
    // so each maker keeps its own bytes after the temporary is gone.
    const auto write = [] (juce::MemoryBlock block)
    { return [block] (const juce::File& file) { return file.replaceWithData (block.getData(), block.getSize()); }; };
    const auto damaged = "is damaged. Your settings are unchanged.";
    const auto unreadable = "cannot be read. Your settings are unchanged.";

    // A valid state with one value changed, cut to half its length so the XML stops partway.
    juce::MemoryBlock cut = stateWith ("size", "0.25");
    cut.setSize (cut.getSize() / 2);

    // Each case makes a file named after it, so the menu item and the dialog text can be built
    // from c.name. "Huge" is 1 << 20 = 1,048,576 zero bytes, since the true flag clears the block.
    const Case cases[] = {
        { "Cut short", write (cut), damaged },
        { "Broken XML", write (stateBlock ("<?xml version=\"1.0\"?> <Params><PARAM id=\"x\" value=")), damaged },
        { "Another document", write (stateBlock ("<Other><PARAM id=\"x\" value=\"0.5\"/></Other>")), damaged },
        { "Plain text", [] (const juce::File& f) { return f.replaceWithText ("a hall, I think"); }, damaged },
        { "Not a number", write (stateWith ("rvrb", "nan")), damaged },
        { "Infinite", write (stateWith ("output", "-inf")), damaged },
        { "Out of range", write (stateWith ("output", "7")), damaged },
        { "Incomplete", write (stateWith ("dream", nullptr)), damaged },
        { "Huge", write (juce::MemoryBlock (1 << 20, true)), damaged },
        // Unreadable whoever runs the tests, unlike a file without read permission, which root reads anyway.
        { "Dangling link", [] (const juce::File& f) { return juce::File::createSymbolicLink (f, "gone", true); },
          unreadable },
        { "A pipe", [] (const juce::File& f) { return mkfifo (f.getFullPathName().toRawUTF8(), 0644) == 0; },
          unreadable },
    };

    // The folder is made here, because the plug-in has saved nothing yet in this home.
    ASSERT_TRUE (home.presetsFolder().createDirectory().wasOk());
    for (const auto& c : cases)
        ASSERT_TRUE (c.make (home.presetsFolder().getChildFile (juce::String (c.name) + ".brevanepreset"))) << c.name;

    // What each file is before the plug-in sees it: its kind, and its bytes for a plain file.
    const auto describe = [] (const juce::File& file)
    {
        struct stat info
        {
        };
        // lstat describes a link itself rather than its target, so the dangling link is reported
        // as a link. Masking st_mode with S_IFMT keeps only the kind of file.
        lstat (file.getFullPathName().toRawUTF8(), &info);
        juce::MemoryBlock bytes;
        // Only regular files are read, because opening the pipe for reading would block until a
        // writer appeared.
        if (S_ISREG (info.st_mode))
            file.loadFileAsData (bytes);
        return juce::String (static_cast<int> (info.st_mode & S_IFMT)) + ":" + bytes.toBase64Encoding();
    };

    // Snapshots of every file before the plug-in lists or opens them, compared again at the end.
    std::map<juce::String, juce::String> files;
    for (const auto& c : cases)
        files[c.name] = describe (home.presetsFolder().getChildFile (juce::String (c.name) + ".brevanepreset"));

    // A preset is chosen and then edited, so the box shows the marked name; a failed load must
    // leave both the values and the mark as they are.
    choose ("Concert Hall");
    setPlain (ParamIDs::clean, 0.9f);
    const auto before = settingsOf (processor);
    // Opening the menu makes it read the folder, these files included.
    openMenu();

    for (const auto& c : cases)
    {
        const auto item = juce::String (c.name) + " (unavailable)";
        const auto id = presets.idOf (item);
        ASSERT_NE (id, 0) << item << " is not listed: " << presets.items().joinIntoString (" | ");
        // Each bad file is listed with the suffix but cannot be picked from the menu.
        EXPECT_FALSE (presets.box->isItemEnabled (id)) << c.name;

        // Forced past the menu, as a file damaged after the list was read would be.
        presets.box->setSelectedId (id, juce::sendNotificationSync);

        // The failure opens a message-only dialog with the name field hidden.
        EXPECT_TRUE (presets.dialog->isVisible()) << c.name;
        EXPECT_FALSE (presets.name->isVisible()) << c.name;
        EXPECT_EQ (presets.message->getText(), "The preset \"" + juce::String (c.name) + "\" " + c.message);
        EXPECT_EQ (settingsOf (processor), before) << c.name;
        EXPECT_EQ (presets.box->getText(), "Concert Hall *") << c.name;
        // Confirm acknowledges the message and closes the dialog before the next case.
        click (*presets.confirm);
        EXPECT_FALSE (presets.dialog->isVisible()) << c.name;
    }

    // Every file keeps its kind and bytes: neither the listing nor the attempted loads repaired,
    // deleted or rewrote any of them.
    for (const auto& c : cases)
        EXPECT_EQ (describe (home.presetsFolder().getChildFile (juce::String (c.name) + ".brevanepreset")),
                   files[c.name])
            << c.name;
}

TEST_F (PresetTest, AFolderThatCannotBeWrittenGivesAMessageAndChangesNothing)
{
    // Obstacles that stop the writing whoever runs the test, unlike permissions, which root passes.
    struct Case
    {
        const char* obstacle;
        std::function<bool (const TemporaryHome&)> place;
        bool asksToReplace;
    };

    // Makes the parent folder, then a plain file at the given path, so no folder can be created
    // there.
    const auto fileInTheWay = [] (const juce::File& file)
    { return file.getParentDirectory().createDirectory().wasOk() && file.replaceWithText ("in the way"); };

    // The first two cases block the making of folders at two depths. The third puts a folder where
    // the file goes, which counts as an existing preset, so the plug-in asks to replace it first.
    const Case cases[] = {
        { "a plain file where the presets folder should be",
          [&] (const TemporaryHome& h) { return fileInTheWay (h.presetsFolder()); }, false },
        { "a plain file where the vendor's folder should be",
          [&] (const TemporaryHome& h)
          { return fileInTheWay (h.presetsFolder().getParentDirectory().getParentDirectory()); },
          false },
        { "a folder where the preset's file should be",
          [] (const TemporaryHome& h)
          { return h.presetsFolder().getChildFile ("Mine.brevanepreset").createDirectory().wasOk(); },
          true },
    };

    ASSERT_TRUE (presets.complete());

    for (const auto& c : cases)
    {
        // A fresh home for each case, so one obstacle does not remain for the next; its folder is
        // what the listing walks.
        const TemporaryHome obstructed;
        ASSERT_TRUE (c.place (obstructed)) << c.obstacle;
        // Lists every entry under the home, recursively, with its size. Sorting makes two listings
        // comparable whatever order the directory iterator uses.
        const auto listing = [&obstructed]
        {
            juce::StringArray paths;
            // Hidden files too: a file left half written would be one.
            for (const auto& entry :
                 juce::RangedDirectoryIterator (obstructed.folder, true, "*", juce::File::findFilesAndDirectories))
                paths.add (entry.getFile().getFullPathName() + ":" + juce::String (entry.getFileSize()));
            paths.sort (false);
            return paths;
        };
        const auto before = listing();
        const auto settings = settingsOf (processor);

        saveAs ("Mine");
        // Only the folder case meets the replace question; confirming it leads on to the failed
        // write.
        if (c.asksToReplace)
        {
            EXPECT_EQ (presets.message->getText(), "A preset named \"Mine\" exists already. Replace it?");
            click (*presets.confirm);
        }

        EXPECT_TRUE (presets.dialog->isVisible()) << c.obstacle;
        // The same message for each obstacle, shown in the dialog, which stays open.
        EXPECT_EQ (presets.message->getText(),
                   "The preset \"Mine\" could not be saved: its folder cannot be written. Nothing was changed.")
            << c.obstacle;
        // An identical listing means no folder, temporary file or half-written file was created,
        // hidden ones included.
        EXPECT_EQ (listing(), before) << c.obstacle;
        EXPECT_EQ (settingsOf (processor), settings) << c.obstacle;
        EXPECT_EQ (processor.chosenPreset.getName(), "") << c.obstacle;
        // Confirm closes the error before the next case.
        click (*presets.confirm);
    }
}

TEST (PresetFiles, TwoInstancesSavingOneNameAtOnceLeaveOneWholeFile)
{
    const TemporaryHome home;
    BrevaneAudioProcessor first, second;
    // The second processor differs in two values, so the two states are different blocks and any
    // mix of them can be told apart.
    setRaw (second, ParamIDs::rvrb, 0.9f);
    setRaw (second, ParamIDs::reverbMode, 1.0f);
    const auto firstState = stateOf (first), secondState = stateOf (second);
    ASSERT_NE (firstState, secondState);

    // Two libraries, one per processor, both resolve the name Same to the same user file.
    const PresetLibrary firstLibrary (first), secondLibrary (second);
    const auto file = firstLibrary.userPresetFile ("Same");
    // writing keeps the reader looping until both writers have finished. The counters are atomics
    // because they are updated from other threads.
    std::atomic<bool> writing { true };
    std::atomic<int> partialReads { 0 }, failedSaves { 0 };

    // Whenever the file is there, it is one of the two blocks, whole. Read through one opening of the file alone,
    // whose size may change under a reader that asks the path.
    std::thread reader (
        [&]
        {
            while (writing)
            {
                // Opens a fresh stream on each loop. While the file is absent the stream is not
                // open, so the empty read is not counted.
                std::ifstream stream (file.getFullPathName().toStdString(), std::ios::binary);
                const std::string read ((std::istreambuf_iterator<char> (stream)), std::istreambuf_iterator<char>());
                const juce::MemoryBlock bytes (read.data(), read.size());
                // Any opened read matching neither state counts as partial, an empty file seen
                // during a write included.
                if (stream.is_open() && bytes != firstState && bytes != secondState)
                    ++partialReads;
            }
        });

    // Saves one state 200 times under the same name. Every failed result is counted, because a
    // save must not fail just because the other instance is writing too.
    const auto saveMany = [&] (const PresetLibrary& library, const juce::MemoryBlock& state)
    {
        for (int round = 0; round < 200; ++round)
            if (library.save ("Same", state).failed())
                ++failedSaves;
    };

    // std::cref passes the library and the state by reference; std::thread would otherwise copy
    // its arguments.
    std::thread firstWriter (saveMany, std::cref (firstLibrary), std::cref (firstState));
    std::thread secondWriter (saveMany, std::cref (secondLibrary), std::cref (secondState));
    firstWriter.join();
    secondWriter.join();
    // The reader is stopped only after both writers have joined, so it watches the whole contest.
    writing = false;
    reader.join();

    EXPECT_EQ (partialReads.load(), 0);
    EXPECT_EQ (failedSaves.load(), 0);
    juce::MemoryBlock last;
    ASSERT_TRUE (file.loadFileAsData (last));
    // The final file is one whole state, whichever writer finished last.
    EXPECT_TRUE (last == firstState || last == secondState);
    // One entry in the folder means neither writer left a temporary file behind.
    EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}

TEST (PresetFiles, LiveInTheDesktopsDataFolder)
{
    struct Case
    {
        std::optional<juce::String> dataHome;
        juce::String expected;
    };

    const TemporaryHome home;
    const auto absolute = home.folder.getChildFile ("data");
    // Unset, empty and relative values all fall back to the home's presets folder. Only an
    // absolute path is used, with Varnhold/Brevane/Presets appended.
    const Case cases[] = {
        { std::nullopt, home.presetsFolder().getFullPathName() },
        { "", home.presetsFolder().getFullPathName() },
        { "relative/data", home.presetsFolder().getFullPathName() },
        { absolute.getFullPathName(), absolute.getFullPathName() + "/Varnhold/Brevane/Presets" },
    };

    for (const auto& c : cases)
    {
        // An overwrite flag of 1 replaces the value left by the previous case.
        if (c.dataHome.has_value())
            setenv ("XDG_DATA_HOME", c.dataHome->toRawUTF8(), 1);
        else
            unsetenv ("XDG_DATA_HOME");

        // userFolder is called without a processor, and the test expects it to read the variable
        // afresh on each call.
        EXPECT_EQ (PresetLibrary::userFolder().getFullPathName(), c.expected) << c.dataHome.value_or ("unset");
    }

    // Made when the first preset is saved.
    BrevaneAudioProcessor processor;
    // The last case leaves XDG_DATA_HOME at the absolute path, so this save goes there. The folder
    // does not exist before it, so the save must create the whole chain.
    EXPECT_FALSE (absolute.exists());
    EXPECT_TRUE (PresetLibrary (processor).save ("First", stateOf (processor)).wasOk());
    EXPECT_TRUE (absolute.getChildFile ("Varnhold/Brevane/Presets/First.brevanepreset").existsAsFile());
}

TEST (PresetState, TheProjectNamesTheChosenPresetWhichAReopenedWindowShows)
{
    const TemporaryHome home;
    BrevaneAudioProcessor processor;
    juce::MemoryBlock unnamed;
    // A fresh processor's state that names no preset, kept for the checks at the end.
    processor.getStateInformation (unnamed);

    const PresetLibrary library (processor);
    const auto& factory = library.getFactoryPresets();
    const auto drumRoom =
        std::find_if (factory.begin(), factory.end(), [] (const auto& preset) { return preset.name == "Drum Room"; });
    ASSERT_NE (drumRoom, factory.end());
    // Chooses Drum Room with the library's values for it. The state saved next carries the name as
    // an attribute of the Params element.
    processor.chosenPreset.choose ("Drum Room", library.valuesOf (*drumRoom), {});
    juce::MemoryBlock named;
    processor.getStateInformation (named);
    EXPECT_TRUE (xmlTextOf (named).contains ("<Params preset=\"Drum Room\">")) << xmlTextOf (named);

    // The name alone: the values are those of the preset, whatever the name says.
    BrevaneAudioProcessor reopened;
    // Restored from the named state, the new processor matches the values and the name and shows
    // no change mark.
    reopened.setStateInformation (named.getData(), static_cast<int> (named.getSize()));
    EXPECT_EQ (settingsOf (reopened), settingsOf (processor));
    EXPECT_EQ (reopened.chosenPreset.getName(), "Drum Room");
    EXPECT_FALSE (reopened.chosenPreset.isChanged());
    {
        // The editor is scoped so it is gone before the processor is changed below.
        BrevaneAudioProcessorEditor editor (reopened);
        EXPECT_EQ (PresetChildren (*EditorChildren (editor).settingsPanel).box->getText(), "Drum Room");
    }

    // A change is kept as a change.
    setRaw (reopened, ParamIDs::size, 0.05f);
    // size was moved after the name was restored, so the name is marked changed, and the saved
    // state must carry that mark to a third processor.
    juce::MemoryBlock changed;
    reopened.getStateInformation (changed);
    BrevaneAudioProcessor third;
    third.setStateInformation (changed.getData(), static_cast<int> (changed.getSize()));
    EXPECT_EQ (third.chosenPreset.getName(), "Drum Room");
    EXPECT_TRUE (third.chosenPreset.isChanged());
    {
        BrevaneAudioProcessorEditor editor (third);
        EXPECT_EQ (PresetChildren (*EditorChildren (editor).settingsPanel).box->getText(), "Drum Room *");
    }

    // A state that names no preset, as every earlier one, names none after it, and loads as it always did.
    EXPECT_FALSE (xmlTextOf (unnamed).contains ("preset"));
    // unnamed is a fresh processor's state, so loading it clears the name third had and brings
    // back the defaults.
    third.setStateInformation (unnamed.getData(), static_cast<int> (unnamed.getSize()));
    EXPECT_EQ (third.chosenPreset.getName(), "");
    BrevaneAudioProcessor fresh;
    EXPECT_EQ (settingsOf (third), settingsOf (fresh));

    // One naming what no preset could be called names none either, and still sets the values.
    const auto namedText = xmlTextOf (named);
    // Names that are a path, hold an escaped newline or an escaped less-than sign, or are empty;
    // each replaces Drum Room in the saved XML.
    for (const juce::String badName : { "../../etc/passwd", "two&#10;lines", "a&lt;b", "" })
    {
        // A name is set before each load, so a refused name must clear it rather than leave the
        // earlier one standing.
        third.chosenPreset.nameCurrentSettings ("Before");
        const auto block = stateBlock (namedText.replace ("preset=\"Drum Room\"", "preset=\"" + badName + "\""));
        third.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
        EXPECT_EQ (third.chosenPreset.getName(), "") << badName;
        // The block's values are still Drum Room's, and they load even though the name is refused.
        EXPECT_EQ (settingsOf (third), settingsOf (processor)) << badName;
    }
}

TEST (PresetState, AnEarlierProjectSavesAgainByteForByteAndOnlyTheValuesDecideTheSound)
{
    const TemporaryHome home;
    // A project as versions without presets saved it: the eleven values in the order of their IDs, nothing else.
    const auto earlier = stateBlock (
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Params><PARAM id=\"bypassAll\" value=\"0.0\"/>"
        "<PARAM id=\"clean\" value=\"0.625\"/><PARAM id=\"damp\" value=\"0.5\"/><PARAM id=\"dream\" value=\"1.0\"/>"
        "<PARAM id=\"mix\" value=\"0.75\"/><PARAM id=\"output\" value=\"-0.25\"/>"
        "<PARAM id=\"reverbMode\" value=\"1.0\"/><PARAM id=\"rvrb\" value=\"0.25\"/>"
        "<PARAM id=\"size\" value=\"0.875\"/><PARAM id=\"x\" value=\"0.375\"/><PARAM id=\"y\" value=\"0.125\"/>"
        "</Params>");

    // A preset chosen before the project loads is not the project's.
    BrevaneAudioProcessor loaded;
    // The name set here must not survive the load.
    loaded.chosenPreset.nameCurrentSettings ("Before");
    loaded.setStateInformation (earlier.getData(), static_cast<int> (earlier.getSize()));
    EXPECT_EQ (loaded.chosenPreset.getName(), "");

    juce::MemoryBlock savedAgain;
    loaded.getStateInformation (savedAgain);
    // Saving again gives the very same bytes: the same header, declaration, spacing, element order
    // and number texts, and no preset attribute.
    EXPECT_EQ (savedAgain, earlier) << xmlTextOf (savedAgain);

    // The same values naming a preset whose own values differ: the window shows the name, the values play.
    const auto named = stateBlock (xmlTextOf (earlier).replace ("<Params>", "<Params preset=\"Cathedral\">"));
    // The same values, but naming Cathedral.
    BrevaneAudioProcessor namedLoaded;
    namedLoaded.setStateInformation (named.getData(), static_cast<int> (named.getSize()));
    EXPECT_EQ (namedLoaded.chosenPreset.getName(), "Cathedral");
    // The values equal those of the unnamed load, not Cathedral's own.
    EXPECT_EQ (settingsOf (namedLoaded), settingsOf (loaded));

    // Renders 100 blocks of 512 samples of two-channel noise in place at 48 kHz and returns the
    // processed buffer.
    const auto render = [] (BrevaneAudioProcessor& processor)
    {
        constexpr int blockSize = 512;
        processor.prepareToPlay (48000.0, blockSize);
        auto audio = Signals::noise (2, 100 * blockSize);
        juce::MidiBuffer midi;

        for (int start = 0; start < audio.getNumSamples(); start += blockSize)
        {
            // A buffer over the same channel pointers, starting at start, so processBlock writes
            // straight into audio without copying.
            juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), 2, start, blockSize);
            processor.processBlock (block, midi);
        }

        return audio;
    };

    // Bit-for-bit equal output shows that the preset name alone does not change the sound.
    EXPECT_TRUE (Signals::identicalBits (render (loaded), render (namedLoaded), 2));
}

TEST (PresetPictures, ThePanelAndItsDialogInTwoThemesAtTheSmallestAndLargestSizes)
{
    struct Case
    {
        const char* name;
        int width;
        int theme;
    };

    const Case cases[] = {
        { "origin-200", 200, 1 },
        { "origin-800", 800, 1 },
        { "night-shift-200", 200, 7 },
        { "night-shift-800", 800, 7 },
    };

    // Parts side by side must not overlap, and each must lie inside its panel.
    const auto expectApart =
        [] (const std::vector<juce::Component*>& parts, juce::Rectangle<int> panel, const juce::String& where)
    {
        // Each pair is checked once, with b running past a. A failed ASSERT_NE returns from this
        // lambda only, ending this check but not the case.
        for (size_t a = 0; a < parts.size(); ++a)
        {
            ASSERT_NE (parts[a], nullptr) << where;
            EXPECT_TRUE (panel.contains (parts[a]->getBounds())) << where << ": " << parts[a]->getComponentID();

            for (size_t b = a + 1; b < parts.size(); ++b)
                EXPECT_FALSE (parts[a]->getBounds().intersects (parts[b]->getBounds()))
                    << where << ": " << parts[a]->getComponentID() << " and " << parts[b]->getComponentID();
        }
    };

    for (const auto& c : cases)
    {
        const TemporaryHome home;
        // Width and theme are stored before the editor is built, so the editor takes them up when
        // it is made.
        storePreference ("width", c.width);
        storePreference ("theme", c.theme);
        BrevaneAudioProcessor processor;
        BrevaneAudioProcessorEditor editor (processor);
        pumpMessages();

        const EditorChildren children (editor);
        ASSERT_TRUE (children.complete());
        children.settingsButton->onClick();
        auto& panel = *children.settingsPanel;
        const SettingsChildren settings (panel);
        PresetChildren presets (panel);
        ASSERT_TRUE (settings.complete() && presets.complete());

        // Keep is on, and a preset is chosen and then edited, so the picture shows the toggle on
        // and the marked name.
        presets.keepButton->setToggleState (true, juce::sendNotificationSync);
        presets.box->setSelectedId (presets.idOf ("Guitar Room Right"), juce::sendNotificationSync);
        setRaw (processor, ParamIDs::size, 0.5f);
        EXPECT_EQ (presets.box->getText(), "Guitar Room Right *");
        EXPECT_TRUE (Rendering::savePng (Rendering::render (editor), juce::String ("editor/presets-") + c.name));

        expectApart ({ settings.versionLabel, settings.themeLabel, settings.themeBox, settings.frameRateLabel,
                       settings.frameRateBox, presets.box, presets.saveButton, presets.deleteButton, presets.keepButton,
                       settings.logo },
                     panel.getPanelBounds(), c.name);

        // Every button's word fits inside its outline.
        for (juce::Button* button :
             std::initializer_list<juce::Button*> { presets.saveButton, presets.deleteButton, presets.keepButton })
        {
            // Each button draws through a SimpleButtonLook, whose font, text and outline ratio
            // supply the numbers of this check.
            auto* look = dynamic_cast<VH::SimpleButtonLook*> (&button->getLookAndFeel());
            ASSERT_NE (look, nullptr);
            // The outline is the height over outlineRatio: a 24-pixel button with ratio 12 has a
            // 2-pixel outline, so text up to the width minus 4 pixels fits.
            const auto outline = static_cast<float> (button->getHeight()) / look->outlineRatio;
            EXPECT_LE (VH::Compat::getStringWidth (look->font, look->text),
                       static_cast<float> (button->getWidth()) - 2.0f * outline)
                << c.name << ": " << look->text;
        }

        // The dialog with the longest question it asks, and the message under it whole.
        presets.saveButton->onClick();
        // "a|b" holds a forbidden character, so confirming leaves the dialog open with the
        // forbidden-character message.
        presets.name->setText ("a|b");
        presets.confirm->onClick();
        ASSERT_TRUE (presets.dialog->isVisible());
        EXPECT_TRUE (Rendering::savePng (Rendering::render (editor), juce::String ("editor/preset-dialog-") + c.name));

        // The dialog's parts must not overlap and must lie inside the dialog's panel.
        expectApart ({ presets.message, presets.name, presets.confirm, presets.cancel },
                     presets.dialog->getPanelBounds(), c.name);

        // Lays the message out centred in the label's width. Its height must not exceed the
        // label's, or the last lines would be cut.
        juce::AttributedString text;
        text.append (presets.message->getText(), presets.message->getFont());
        text.setJustification (juce::Justification::centred);
        juce::TextLayout layout;
        layout.createLayout (text, static_cast<float> (presets.message->getWidth()));
        EXPECT_LE (layout.getHeight(), static_cast<float> (presets.message->getHeight())) << c.name;
    }
}
