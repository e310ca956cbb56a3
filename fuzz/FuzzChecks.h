#pragma once

#include <JuceHeader.h>

/** What must hold for any input the plug-in reads from outside, whatever its bytes. Each check returns what went
    wrong, or an empty text. The fuzz targets run them on generated inputs; the test suite replays the seed corpora
    and every input a fuzzer once broke the code with. */
namespace FuzzChecks
{
/** A state block from a host: restoring it leaves every parameter a finite value in range, every save holds
    exactly those values, and saving, restoring that save and saving again gives the same bytes. The bytes are tried
    as a whole block and as the XML text of a well-formed one. */
juce::String stateBlock (const uint8_t* data, size_t size);

/** Text typed for a parameter, tried on every one: the value it gives is finite and within 0 to 1 and has a text,
    and so has the normalised value a host might send that the first four bytes make. */
juce::String parameterText (const uint8_t* data, size_t size);

/** The preferences file, read as an editor reads it when it opens: every choice indexes its list, the Custom
    theme takes the stored colours, the colour editor shows a code for each, and a write afterwards is read back. */
juce::String preferencesFile (const uint8_t* data, size_t size);

/** A colour code typed into a row of the custom theme editor: the row always shows "#" and six upper-case hex
    digits matching its opaque colour; an accepted code is the typed one, and a refused one changes nothing. */
juce::String colourCode (const uint8_t* data, size_t size);

struct Target
{
    /** Also the name of the target's folders under fuzz/corpus and fuzz/regressions. */
    const char* name;
    juce::String (*check) (const uint8_t* data, size_t size);
};

inline constexpr Target targets[] {
    { "state", stateBlock },
    { "parameter_text", parameterText },
    { "preferences", preferencesFile },
    { "colour_code", colourCode },
};
} // namespace FuzzChecks
