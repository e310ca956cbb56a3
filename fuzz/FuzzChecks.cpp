/*
 * Runs fuzzer bytes through four checks of the plugin: restoring state, reading parameter text,
 * reading a preferences file and typing a colour code. Each public check returns an empty string
 * when the input passes and otherwise a sentence naming the first problem found. The state check
 * restores into a fresh processor, checks every parameter's value and the save it produces, then
 * restores that save into the same and a new instance and compares the saves byte for byte. Bytes
 * that are not valid UTF-8 text pass the text checks untested.
 */
#include "FuzzChecks.h"

#include "PluginProcessor.h"
#include "support/TemporaryHome.h"
#include "ui/Fonts.h"
#include "ui/Themes.h"
#include "ui/UserPreferences.h"

namespace
{
// Written as the first int of every block that wrapAsStateBlock builds, ahead of the length and
// the text.
constexpr juce::uint32 stateMagic = 0x21324356;
// The processor must expose exactly this many parameters, and a save exactly this many elements.
constexpr auto numParameters = static_cast<int> (std::size (parameterTable));
/** The refresh rates the settings offer. */
constexpr auto numFrameRates = 3;

/** The bytes as the text a host or a file hands over: up to the first zero byte, and only when it is valid UTF-8,
    since no host or text editor sends anything else. */
std::optional<juce::String> textFrom (const uint8_t* data, size_t size)
{
    const auto* characters = reinterpret_cast<const char*> (data);
    // If there is no zero byte, find returns the end and the length is the whole size.
    const auto length = static_cast<int> (std::find (characters, characters + size, '\0') - characters);

    // Invalid text gives nullopt, which every caller treats as a pass.
    if (! juce::CharPointer_UTF8::isValidString (characters, length))
        return std::nullopt;

    return juce::String::fromUTF8 (characters, length);
}

juce::String describe (const juce::MemoryBlock& block)
{
    // An empty block, for example, is described as "(0 bytes that are no state block)".
    if (const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), static_cast<int> (block.getSize())))
        return xml->toString (juce::XmlElement::TextFormat().singleLine());

    return "(" + juce::String (block.getSize()) + " bytes that are no state block)";
}

juce::MemoryBlock save (BrevaneAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

void restore (BrevaneAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}

/** Every parameter holds a finite value within its range. */
juce::String checkParameters (BrevaneAudioProcessor& processor)
{
    if (processor.getParameters().size() != numParameters)
        return "the processor has " + juce::String (processor.getParameters().size()) + " parameters";

    for (auto* parameter : processor.getParameters())
    {
        // Every parameter is taken to be ranged, so that its ID and range can be read.
        const auto& ranged = *static_cast<juce::RangedAudioParameter*> (parameter);
        const auto normalised = ranged.getValue();
        const auto raw = processor.parameters.getRawParameterValue (ranged.paramID)->load();
        const auto& range = ranged.getNormalisableRange();

        // Written as a negated conjunction so that a NaN value, which fails every comparison, is
        // reported too.
        if (! (normalised >= 0.0f && normalised <= 1.0f && raw >= range.start && raw <= range.end))
            return ranged.paramID + " holds " + juce::String (raw) + " (normalised " + juce::String (normalised) + ")";
    }

    return {};
}

/** The save holds one value for each parameter, exactly the value the parameter holds. */
juce::String checkSave (const juce::MemoryBlock& block, BrevaneAudioProcessor& processor)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), static_cast<int> (block.getSize()));

    // Together with the duplicate check below, a matching element count means every parameter
    // appears once.
    if (xml == nullptr || ! xml->hasTagName ("Params") || xml->getNumChildElements() != numParameters)
        return "a save that does not hold every parameter: " + describe (block);

    juce::StringArray saved;

    for (const auto* element : xml->getChildIterator())
    {
        const auto id = element->getStringAttribute ("id");
        // A missing value attribute reads as NaN, which then fails the float comparison.
        const auto value = element->getDoubleAttribute ("value", std::numeric_limits<double>::quiet_NaN());
        const auto* held = processor.parameters.getRawParameterValue (id);

        // An ID with no parameter behind it, or one seen twice, is rejected.
        if (! element->hasTagName ("PARAM") || held == nullptr || saved.contains (id))
            return "a save with an unexpected element: " + describe (block);

        // JUCE writes a double with 16 significant digits: enough to read back the same float, not the same double.
        if (! (std::abs (value) <= std::numeric_limits<float>::max()) || static_cast<float> (value) != held->load())
            return "a save holding " + id + " = " + element->getStringAttribute ("value")
                   + " while the parameter holds " + juce::String (held->load()) + ": " + describe (block);

        saved.add (id);
    }

    return {};
}

juce::String checkRestoring (const juce::MemoryBlock& block)
{
    // A fresh processor for each check, so no earlier input leaves state behind.
    BrevaneAudioProcessor processor;
    restore (processor, block);

    if (const auto problem = checkParameters (processor); problem.isNotEmpty())
        return "after restoring " + describe (block) + ": " + problem;

    // This first save is the reference that every later save must match exactly.
    const auto first = save (processor);

    if (const auto problem = checkSave (first, processor); problem.isNotEmpty())
        return "after restoring " + describe (block) + ": " + problem;

    // Restored into the same instance, as a host's undo does, and into a new one, as reopening a project does.
    BrevaneAudioProcessor reopened;

    for (auto* instance : { &processor, &reopened })
    {
        restore (*instance, first);
        const auto again = save (*instance);

        if (again != first)
            return "restoring a save and saving again changed it from " + describe (first) + " to " + describe (again);
    }

    return {};
}

juce::MemoryBlock wrapAsStateBlock (const uint8_t* text, size_t size)
{
    juce::MemoryOutputStream out;
    // MemoryOutputStream writes the ints little-endian, so the three bytes "abc" become a block of
    // 4 + 4 + 3 + 1 = 12 bytes.
    out.writeInt (static_cast<int> (stateMagic));
    out.writeInt (static_cast<int> (size));
    out.write (text, size);
    // The text is closed with a zero byte after the stated length.
    out.writeByte (0);
    return out.getMemoryBlock();
}

/** The code a colour editor row shows for a colour: its red, green and blue as six upper-case hex digits. */
juce::String codeOf (juce::Colour colour)
{
    // The mask drops alpha, and the padding restores leading zeros: 0xff00ab12 gives "ab12", then
    // "00AB12".
    return juce::String::toHexString (static_cast<int> (colour.getARGB() & 0xffffff)).paddedLeft ('0', 6).toUpperCase();
}

// The row must hold a Label child with the ID "Code".
juce::Label& codeLabelOf (juce::Component& row) { return *dynamic_cast<juce::Label*> (row.findChildWithID ("Code")); }

/** A row shows "#" and six upper-case hex digits, those of its colour. */
juce::String checkShownCode (juce::Component& row, juce::Colour colour)
{
    const auto shown = codeLabelOf (row).getText();

    if (shown != "#" + codeOf (colour))
        return "a row shows \"" + shown + "\" for the colour " + colour.toString();

    return {};
}
} // namespace

namespace FuzzChecks
{
juce::String stateBlock (const uint8_t* data, size_t size)
{
    // The raw bytes are tried as a block first, then wrapped so that the same bytes reach the XML
    // parser as text.
    if (const auto problem = checkRestoring (juce::MemoryBlock (data, size)); problem.isNotEmpty())
        return problem;

    return checkRestoring (wrapAsStateBlock (data, size));
}

juce::String parameterText (const uint8_t* data, size_t size)
{
    const auto text = textFrom (data, size);

    if (! text.has_value())
        return {};

    // Read only: each parameter turns the text into a value and values back into text.
    const BrevaneAudioProcessor processor;
    // The first four bytes as the normalised value a host asks the text of: any float at all.
    float hostValue = 0.0f;
    // Up to four bytes are copied; with fewer, the bytes left over keep the zeros of 0.0f.
    if (size > 0)
        std::memcpy (&hostValue, data, std::min (size, sizeof (hostValue)));

    for (auto* parameter : processor.getParameters())
    {
        const auto& ranged = *static_cast<juce::RangedAudioParameter*> (parameter);
        const auto value = parameter->getValueForText (*text);

        // A NaN from the parser fails here as well.
        if (! (value >= 0.0f && value <= 1.0f))
            return ranged.paramID + " reads \"" + *text + "\" as " + juce::String (value);

        // Both the parsed value and the raw host value must give some text of at most 128
        // characters.
        if (parameter->getText (value, 128).isEmpty())
            return ranged.paramID + " has no text for " + juce::String (value) + ", read from \"" + *text + "\"";

        if (parameter->getText (hostValue, 128).isEmpty())
            return ranged.paramID + " has no text for the normalised value " + juce::String (hostValue);
    }

    return {};
}

juce::String preferencesFile (const uint8_t* data, size_t size)
{
    // The file is written under a temporary home, creating its folder first, so the user's own
    // preferences stay untouched.
    const TemporaryHome home;
    home.preferencesFile().getParentDirectory().createDirectory();

    if (! home.preferencesFile().replaceWithData (data, size))
        return "the preferences file could not be written for the check";

    {
        // This inner block ends the manager's life before a fresh one reads the width back below.
        VH::PreferencesManager preferences (UserPreferences::applicationName);
        VH::ThemeList themes (Themes::makeThemes());
        const auto numThemes = static_cast<int> (themes.getThemes().size());

        preferences.read (UserPreferences::width);
        // readChoice gets the number of choices; a 1-based result outside 1 to that number is a
        // failure.
        const auto theme = preferences.readChoice (UserPreferences::theme, numThemes);
        const auto frameRate = preferences.readChoice (UserPreferences::fps, numFrameRates);

        if (theme < 1 || theme > numThemes || frameRate < 1 || frameRate > numFrameRates)
            return "choices read as theme " + juce::String (theme) + " and refresh rate " + juce::String (frameRate);

        const auto custom = UserPreferences::readCustomColours (preferences);
        themes.setCustomColours (custom);
        // select takes a 0-based index, so the stored 1-based theme is lowered by one.
        themes.select (theme - 1);

        VH::CustomThemeMenu menu (
            themes, 40.0f, 75.0f, Fonts::daysOne (20.0f), [] (const VH::ThemeColours&) {}, true);
        menu.setCustomColours (custom);

        // The last theme in the list is the Custom theme that setCustomColours filled.
        const VH::ThemeColours& shown = themes.getThemes().back().colours;
        // The member pointers and the row IDs pair by index, so both arrays must keep the same
        // order.
        const juce::Colour VH::ThemeColours::*roles[] { &VH::ThemeColours::background, &VH::ThemeColours::text,
                                                        &VH::ThemeColours::dimmed, &VH::ThemeColours::accent };
        const char* rowIDs[] { "Bg", "Text", "Dimmed", "Accent" };

        for (size_t role = 0; role < std::size (roles); ++role)
        {
            // The stored colours must reach the Custom theme unchanged.
            if (shown.*roles[role] != custom.*roles[role])
                return "the Custom theme does not take the stored colours";

            if (const auto problem = checkShownCode (*menu.findChildWithID (rowIDs[role]), custom.*roles[role]);
                problem.isNotEmpty())
                return problem;
        }

        // The window's first resize stores its width over whatever the file held.
        preferences.write (UserPreferences::width, 523);
    }

    // A new manager rereads the file, so 523 comes back only if the write above reached it.
    if (VH::PreferencesManager (UserPreferences::applicationName).read (UserPreferences::width) != 523)
        return "a width written after reading the file is not read back";

    return {};
}

juce::String colourCode (const uint8_t* data, size_t size)
{
    const auto typed = textFrom (data, size);

    if (! typed.has_value())
        return {};

    // A fixed opaque colour that the row shows before typing, so any change can be detected.
    const auto before = juce::Colour (0xff123456);
    const VH::ThemeList themes (Themes::makeThemes());
    auto colour = before;
    auto accepted = 0;

    // The row writes accepted colours into colour and bumps the counter once per acceptance.
    VH::CustomThemeMenu::ColourEditor row ("Accent", themes, Fonts::daysOne (20.0f), colour, [&] { ++accepted; });
    row.setBounds (0, 0, 300, 40);
    row.setLabelValue (before.toString());

    // Typed as a user does: the code's editor opens, takes the text and closes keeping it.
    auto& label = codeLabelOf (row);
    label.showEditor();

    if (label.getCurrentTextEditor() == nullptr)
        return "the code's editor does not open";

    label.getCurrentTextEditor()->setText (*typed);
    // false keeps the typed text, as pressing return would.
    label.hideEditor (false);

    if (const auto problem = checkShownCode (row, colour); problem.isNotEmpty())
        return "after typing \"" + *typed + "\", " + problem;

    // No typed code may produce a transparent colour.
    if (! colour.isOpaque())
        return "\"" + *typed + "\" gave the transparent colour " + colour.toString();

    if (accepted > 1)
        return "\"" + *typed + "\" was reported " + juce::String (accepted) + " times";

    // An accepted entry must match the colour's code ignoring '#' and case: "#00ab12" matches
    // 0xff00ab12, whose code is "00AB12".
    if (accepted == 1 && ! typed->removeCharacters ("#").equalsIgnoreCase (codeOf (colour)))
        return "\"" + *typed + "\" was accepted as " + colour.toString();

    // A rejected entry must leave the colour exactly as it was.
    if (accepted == 0 && colour != before)
        return "\"" + *typed + "\" changed the colour without reporting it";

    return {};
}
} // namespace FuzzChecks
