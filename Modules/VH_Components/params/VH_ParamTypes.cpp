/*
 * Defines parameter types whose texts are made from normalised values and read back into them.
 * GenericRange formats a plain value with fixed decimals, an optional sign and suffix, and
 * optional texts for the two ends. LinearRange uses the same formatting over a display span of its
 * own. Percentage, Switch and OptionInt have their own texts. Typed numbers go through helpers
 * that cut overlong exponents and turn NaN into zero, and every getText first passes the
 * normalised value through shownValue.
 */
namespace VH
{
namespace
{
    // JUCE's default float comparison, kept here so that the texts do not change with the JUCE version.
    bool approximatelyEqual (float a, float b)
    {
        // NaN and infinities are compared exactly, so NaN equals nothing and an infinity equals
        // only itself.
        if (! (std::isfinite (a) && std::isfinite (b)))
            return a == b;

        const auto difference = std::abs (a - b);
        // Equal when the gap is under the smallest normal float, or within one epsilon of the
        // larger magnitude: 1.0 and 1.0000001 match, 1.0 and 1.001 do not.
        return difference <= std::numeric_limits<float>::min()
               || difference <= std::numeric_limits<float>::epsilon() * std::max (std::abs (a), std::abs (b));
    }

    // JUCE's number reader overflows an int on an exponent of more than nine significant digits. Any such
    // exponent makes the number infinite or zero, as nine nines do, so it is read as nine nines.
    juce::String withShortExponents (const juce::String& text)
    {
        juce::String result;

        // Copies each character. After an "e" or "E", it copies an optional sign and then the run
        // of digits, replaced by nine nines when more than nine remain after the leading zeros:
        // "1e0000000005" keeps its digits, "1e1234567890" becomes "1e999999999".
        for (auto rest = text.getCharPointer(); ! rest.isEmpty();)
        {
            const auto character = rest.getAndAdvance();
            result += juce::String::charToString (character);

            if (character != 'e' && character != 'E')
                continue;

            if (*rest == '+' || *rest == '-')
                result += juce::String::charToString (rest.getAndAdvance());

            juce::String digits;
            while (rest.isDigit())
                digits += juce::String::charToString (rest.getAndAdvance());

            result += digits.trimCharactersAtStart ("0").length() > 9 ? juce::String ("999999999") : digits;
        }

        return result;
    }

    // JUCE's number reader also accepts "nan" and "inf"; a typed text must never yield a non-finite value.
    double readNumber (const juce::String& text)
    {
        const auto readable = withShortExponents (text);
        auto characters = readable.getCharPointer();
        const auto number = juce::CharacterFunctions::readDoubleValue (characters);
        // Only NaN is replaced, by 0.0; other results are returned as read.
        return std::isnan (number) ? 0.0 : number;
    }

    double readNumberFromDigits (const juce::String& text)
    {
        // Keeps only signs, digits and points, so "-12.5 dB" reads as -12.5, and words such as
        // "nan" or "inf" never reach the reader.
        return readNumber (text.retainCharacters ("+-0123456789."));
    }
} // namespace

namespace ParamTypes
{
    const juce::NormalisableRange<float> fullFrequencyRange = LogNormRange (20.0f, 20000.0f);

    //==========================================================================
    GenericRange::GenericRange (const juce::ParameterID& parameterID,
                                const juce::String& parameterName,
                                juce::NormalisableRange<float> valueRange,
                                float defaultPlainValue,
                                Options textOptions,
                                const juce::AudioParameterFloatAttributes& attributes)
        : MetaParameter (parameterID, parameterName, valueRange, defaultPlainValue, attributes),
          options (std::move (textOptions))
    {
    }

    juce::String GenericRange::formatValueToString (float displayValue, float normalisedValue) const
    {
        // An end text replaces the number only when it is set and the normalised value is at that
        // very end.
        if (options.minText.isNotEmpty() && approximatelyEqual (normalisedValue, 0.0f))
            return options.minText;

        if (options.maxText.isNotEmpty() && approximatelyEqual (normalisedValue, 1.0f))
            return options.maxText;

        // Rounds to decimalPlaces places: with 2 places, 3.14159 becomes 3.14.
        const auto scale = static_cast<float> (static_cast<int> (std::pow (10.0, options.decimalPlaces)));
        const auto rounded = std::round (displayValue * scale) / scale;

        auto text = juce::String (static_cast<double> (rounded));

        // Zeros are added only when the text has no point at all.
        if (options.decimalPlaces > 0 && ! text.containsChar ('.'))
            text << "." << juce::String::repeatedString ("0", options.decimalPlaces);

        // Zero and positive values get a "+"; a negative text keeps its own "-".
        if (options.showPlusSign && ! text.startsWithChar ('-'))
            text = "+" + text;

        if (options.showSuffix)
            text << options.suffix;

        return text;
    }

    std::optional<float> GenericRange::matchEndTexts (const juce::String& text) const
    {
        const auto typed = text.toLowerCase().trim();

        if (typed == options.minText)
            return 0.0f;

        if (typed == options.maxText)
            return 1.0f;

        return std::nullopt;
    }

    juce::String GenericRange::getText (float normalisedValue, int) const
    {
        const auto shown = shownValue (normalisedValue);
        // The plain value comes from the parameter's own range, while the normalised value decides
        // the end texts.
        return formatValueToString (range.convertFrom0to1 (shown), shown);
    }

    float GenericRange::getValueForText (const juce::String& text) const
    {
        if (const auto endValue = matchEndTexts (text))
            return *endValue;

        // Text that matches no end text is read as a plain number and mapped into 0 to 1 by the
        // parameter's range.
        return range.convertTo0to1 (static_cast<float> (readNumberFromDigits (text)));
    }

    //==========================================================================
    LinearRange::LinearRange (const juce::ParameterID& parameterID,
                              const juce::String& parameterName,
                              juce::NormalisableRange<float> valueRange,
                              float defaultPlainValue,
                              Options textOptions,
                              float displayMinimum,
                              float displayMaximum,
                              const juce::AudioParameterFloatAttributes& attributes)
        : GenericRange (parameterID, parameterName, valueRange, defaultPlainValue, std::move (textOptions), attributes),
          displayMin (displayMinimum),
          displayMax (displayMaximum)
    {
    }

    juce::String LinearRange::getText (float normalisedValue, int) const
    {
        const auto shown = shownValue (normalisedValue);
        // The display span does not depend on the parameter's range: with displayMin -100 and
        // displayMax 100, normalised 0.25 shows as -50.
        return formatValueToString (displayMin + (displayMax - displayMin) * shown, shown);
    }

    float LinearRange::getValueForText (const juce::String& text) const
    {
        if (const auto endValue = matchEndTexts (text))
            return *endValue;

        // Clamped to the display span before mapping back: with a span of 0 to 10, "15" gives 1
        // and "2.5" gives 0.25.
        const auto number = juce::jlimit (displayMin, displayMax, static_cast<float> (readNumberFromDigits (text)));
        return (number - displayMin) / (displayMax - displayMin);
    }

    //==========================================================================
    juce::String Percentage::getText (float normalisedValue, int) const
    {
        // Rounds half up to a whole percent: 0.125 shows as "13%".
        return juce::String (static_cast<int> (shownValue (normalisedValue) * 100.0f + 0.5f)) + "%";
    }

    float Percentage::getValueForText (const juce::String& text) const
    {
        // The percent sign is optional, so "50%" and "50" both give 0.5; negative numbers give 0
        // and anything above 100 gives 1.
        const auto number = static_cast<float> (readNumber (text.removeCharacters ("%").trim()));

        if (number < 0.0f)
            return 0.0f;

        return std::min (number, 100.0f) / 100.0f;
    }

    //==========================================================================
    // JUCE's own switch texts.
    juce::String Switch::getText (float normalisedValue, int) const
    {
        // Half and above is On.
        return shownValue (normalisedValue) >= 0.5f ? TRANS ("On") : TRANS ("Off");
    }

    // JUCE's own words, then any whole number but zero. The number is not read with getIntValue, whose int
    // overflows on "-2147483648".
    float Switch::getValueForText (const juce::String& text) const
    {
        const auto lowerCase = text.toLowerCase();

        // The lower-cased text is compared with the translated words.
        for (const auto* word : { "on", "yes", "true" })
            if (lowerCase == TRANS (word))
                return 1.0f;

        for (const auto* word : { "off", "no", "false" })
            if (lowerCase == TRANS (word))
                return 0.0f;

        // After an optional leading "-", only the leading digits count: "3", "12abc" and "-007"
        // give 1, while "0", "-000" and "abc" give 0.
        const auto number = text.trimStart();
        const auto digits =
            (number.startsWithChar ('-') ? number.substring (1) : number).initialSectionContainingOnly ("0123456789");
        return digits.containsAnyOf ("123456789") ? 1.0f : 0.0f;
    }

    //==========================================================================
    OptionInt::OptionInt (const juce::ParameterID& parameterID,
                          const juce::String& parameterName,
                          int minValue,
                          int maxValue,
                          int defaultIndex,
                          juce::StringArray choiceNames,
                          const juce::AudioParameterIntAttributes& attributes)
        : MetaParameter (parameterID, parameterName, minValue, maxValue, defaultIndex, attributes),
          choices (std::move (choiceNames))
    {
    }

    juce::String OptionInt::getText (float normalisedValue, int) const
    {
        const auto& valueRange = getNormalisableRange();
        // Adding 0.5 and taking the floor rounds the plain value half up; subtracting the range
        // start turns it into an index, so a range of 1 to 4 at value 3 gives index 2.
        const auto index =
            static_cast<int> (std::floor (valueRange.convertFrom0to1 (shownValue (normalisedValue)) + 0.5f))
            - static_cast<int> (valueRange.start);
        // An index outside the list is clamped to the first or last name.
        return choices[juce::jlimit (0, choices.size() - 1, index)];
    }

    float OptionInt::getValueForText (const juce::String& text) const
    {
        const auto squeeze = [] (const juce::String& s) { return s.toLowerCase().removeCharacters (" "); };
        const auto typed = squeeze (text);

        // Matching ignores case and spaces, so "lowcut" matches "Low Cut". The index is spread
        // over 0 to 1: with four choices, the third gives 2/3.
        for (int index = 0; index < choices.size(); ++index)
            if (typed == squeeze (choices[index]))
                return static_cast<float> (index) / static_cast<float> (choices.size() - 1);

        // Text that matches no choice selects the first one.
        return 0.0f;
    }
} // namespace ParamTypes
} // namespace VH
