/*
 * Pins the processor's parameter set as hosts see it: order, IDs, names, defaults, the text each
 * value shows, how typed text turns back into values, and what happens at and beyond the range
 * ends, including non-finite and absurdly long numbers. The ProcessorFixture supplies the
 * processor with param, which looks a parameter up by ID, raw, which reads its value in its own
 * units, and parameterTable, whose entries carry each ID. The last two tests exercise GenericRange
 * text formatting and LogNormRange mapping directly, without a processor.
 */
#include "support/ProcessorFixture.h"

using ParameterSet = ProcessorFixture;

// Written out rather than read from the table: projects, presets and automation depend on exactly these.
TEST_F (ParameterSet, ParametersInOrderWithNamesDefaultsAndTexts)
{
    struct Expected
    {
        const char* id;
        const char* name;
        float defaultRaw;
        const char* defaultText;
    };

    // Rows are matched to parameters by index. Raw defaults are in each parameter's own units, so
    // X and Y at 0.5 show +0% as the middle of a -100%..+100% span and Output at 0 shows +0.0 dB.
    const Expected expected[] = {
        { "x", "X", 0.5f, "+0%" },
        { "y", "Y", 0.5f, "+0%" },
        { "rvrb", "Reverb", 0.5f, "50%" },
        { "damp", "Dampen", 0.0f, "0%" },
        { "clean", "Clean", 0.0f, "0%" },
        { "size", "Size", 0.5f, "50%" },
        { "reverbMode", "Reverb Mode", 0.0f, "Hall" },
        { "mix", "Mix", 1.0f, "100%" },
        { "output", "Output", 0.0f, "+0.0 dB" },
        { "bypassAll", "Bypass All", 0.0f, "Off" },
        { "dream", "Dream", 0.0f, "Off" },
    };

    const auto& parameters = processor.getParameters();
    ASSERT_EQ (parameters.size(), std::ssize (expected));

    for (int index = 0; index < parameters.size(); ++index)
    {
        const auto& e = expected[index];
        // The test stops if a parameter is not a RangedAudioParameter, since its range conversions
        // are needed below.
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (parameters[index]);
        ASSERT_NE (parameter, nullptr);

        EXPECT_EQ (parameter->paramID, e.id);
        EXPECT_EQ (parameter->getName (100), e.name);
        // The default is held normalised; mapping it back through the range must give exactly the
        // raw default, with no tolerance.
        EXPECT_EQ (parameter->convertFrom0to1 (parameter->getDefaultValue()), e.defaultRaw) << e.id;
        EXPECT_EQ (raw (e.id), e.defaultRaw) << e.id;
        EXPECT_EQ (parameter->getCurrentValueAsText(), e.defaultText) << e.id;
        // Every parameter must be a meta parameter, automatable, and carry no separate label,
        // since units appear in the texts themselves.
        EXPECT_TRUE (parameter->isMetaParameter()) << e.id;
        EXPECT_TRUE (parameter->isAutomatable()) << e.id;
        EXPECT_EQ (parameter->getLabel(), "") << e.id;
    }
}

TEST_F (ParameterSet, ValuesShowAsTexts)
{
    struct Case
    {
        const char* id;
        float rawValue;
        const char* text;
    };

    // Raw values are normalised with convertTo0to1 before getText. Output spans -24..+24 dB over
    // raw -1..1, so 0.5 shows +12.0 and 0.01 gives 0.24 dB, shown as +0.2. Percentages round to
    // whole numbers: 0.4% shows 0% and 0.6% shows 1%.
    const Case cases[] = {
        { "x", 0.0f, "-100%" },
        { "x", 1.0f, "+100%" },
        { "y", 0.25f, "-50%" },
        { "output", -1.0f, "-24.0 dB" },
        { "output", 0.5f, "+12.0 dB" },
        { "output", 0.0f, "+0.0 dB" },
        { "output", -0.002f, "-0.0 dB" }, // rounds to a negative zero: no plus sign
        { "output", 0.01f, "+0.2 dB" },
        { "rvrb", 0.004f, "0%" },
        { "mix", 0.006f, "1%" },
        { "size", 1.0f, "100%" },
        { "reverbMode", 1.0f, "Stadium" },
        { "reverbMode", 2.0f, "Room" },
        { "dream", 1.0f, "On" },
    };

    for (const auto& c : cases)
    {
        auto& parameter = param (c.id);
        EXPECT_EQ (parameter.getText (parameter.convertTo0to1 (c.rawValue), 128), c.text) << c.id << " " << c.rawValue;
    }
}

TEST_F (ParameterSet, NormalisedValuesBeyondZeroToOneShowTheTextOfTheNearerEnd)
{
    // Hosts may ask for the text of any number; a percentage of 1e28 once overflowed an int.
    for (const auto& spec : parameterTable)
    {
        const juce::String id (spec.id);
        const auto& parameter = param (id);

        // Anything below 0, down to the smallest negative denormal, must show the text of 0, and
        // anything above 1, up to the largest float, the text of 1.
        for (const auto beyond : { -1.0e28f, -3.0e9f, -0.5f, -std::numeric_limits<float>::denorm_min() })
            EXPECT_EQ (parameter.getText (beyond, 128), parameter.getText (0.0f, 128)) << id << " " << beyond;

        for (const auto beyond : { 1.0000001f, 1.5f, 3.0e9f, 1.0e28f, std::numeric_limits<float>::max() })
            EXPECT_EQ (parameter.getText (beyond, 128), parameter.getText (1.0f, 128)) << id << " " << beyond;
    }
}

TEST_F (ParameterSet, TypedTextsSetValues)
{
    struct Case
    {
        const char* id;
        const char* text;
        float rawValue;
    };

    // On X, 50% is raw 0.75 and -20 is 0.4; on Output, -6 dB is -6/24 = -0.25 and +30 dB clamps to
    // the top; mix 150 clamps to 1 and damp -5% to 0; mix 5e-1 is 0.5%, raw 0.005. Choice names
    // match ignoring case and spaces but not other characters, so "Stadium!" falls to the first
    // choice.
    const Case cases[] = {
        { "x", "50%", 0.75f },
        { "x", "-20", 0.4f },
        { "x", "", 0.0f }, // empty text matches the empty minimum text
        { "y", "   ", 0.0f },
        { "output", "-6 dB", -0.25f },
        { "output", "+30", 1.0f }, // clamped
        { "output", "abc-6x", -0.25f },
        { "output", "", -1.0f },
        { "rvrb", "75%", 0.75f },
        { "mix", "150", 1.0f },
        { "damp", "-5%", 0.0f },
        { "clean", "250", 1.0f },
        { "size", "abc", 0.0f },
        { "reverbMode", "stadium", 1.0f },
        { "reverbMode", "  sta dium ", 1.0f },
        { "reverbMode", "ROOM", 2.0f },
        { "reverbMode", "Stadium!", 0.0f },
        // Exponents too long for JUCE's reader leave the number infinite or zero.
        { "rvrb", "5e9999999999%", 1.0f },
        { "rvrb", "5e-00000000000099999999999", 0.0f },
        { "mix", "5e-1", 0.005f },
        { "mix", "1e0000000002", 1.0f },
        // Any whole number but zero switches on, however long; JUCE's words count too.
        { "dream", "-2147483648", 1.0f },
        { "dream", "4294967296", 1.0f },
        { "bypassAll", "  -000", 0.0f },
        { "bypassAll", "Yes", 1.0f },
        { "bypassAll", "false", 0.0f },
        { "bypassAll", "+5", 0.0f },
    };

    for (const auto& c : cases)
    {
        auto& parameter = param (c.id);
        // Compared in raw units with a small tolerance, since the text goes through a normalised
        // float on the way.
        EXPECT_NEAR (parameter.convertFrom0to1 (parameter.getValueForText (c.text)), c.rawValue, 1.0e-6f)
            << c.id << " \"" << c.text << "\"";
    }
}

TEST_F (ParameterSet, HostSetsReverbModeToNearestStep)
{
    // Three choices sit at normalised 0, 0.5 and 1; 0.3 is nearest 0.5, so the value lands on step
    // 1, Stadium.
    param ("reverbMode").setValueNotifyingHost (0.3f);
    EXPECT_EQ (raw ("reverbMode"), 1.0f);
    EXPECT_EQ (param ("reverbMode").getCurrentValueAsText(), "Stadium");
}

TEST_F (ParameterSet, NonFiniteTypedNumbersNeverReachAParameter)
{
    for (const auto& spec : parameterTable)
    {
        const juce::String id (spec.id);
        auto& parameter = param (id);
        // The value for text holding no number is the reference that every NaN spelling must
        // match.
        const auto noNumber = parameter.getValueForText ("abc");

        for (const auto* text : { "nan", "NaN%", "-nan", "inf", "-inf", "INF%" })
        {
            const auto value = parameter.getValueForText (text);
            ASSERT_TRUE (std::isfinite (value)) << id << " " << text;
            EXPECT_GE (value, 0.0f);
            EXPECT_LE (value, 1.0f);

            if (juce::String (text).containsIgnoreCase ("nan"))
            {
                EXPECT_EQ (value, noNumber) << id << " " << text;
            }

            // Setting the value through the host path must leave the stored raw value finite too.
            parameter.setValueNotifyingHost (value);
            EXPECT_TRUE (std::isfinite (raw (id))) << id << " " << text;
        }
    }

    // Unlike NaN, infinities clamp to the nearer end.
    EXPECT_EQ (param ("rvrb").getValueForText ("inf"), 1.0f);
    EXPECT_EQ (param ("rvrb").getValueForText ("-inf"), 0.0f);
}

TEST (GenericRangeText, DecimalsAreAddedOnlyWhenTheTextHasNoPoint)
{
    using Options = VH::ParamTypes::GenericRange::Options;

    // Built directly with ID version 0, range 0..10 and default 0. The two decimals are added only
    // when the formatted value has no point: 1.5 stays as is, 2 becomes 2.00, and a value already
    // in exponent form is left alone.
    VH::ParamTypes::GenericRange twoDecimals ({ "g", 0 }, "G", { 0.0f, 10.0f }, 0.0f,
                                              Options { 2, true, false, " ms", {}, {} });
    EXPECT_EQ (twoDecimals.formatValueToString (1.5f, 0.15f), "1.5 ms");
    EXPECT_EQ (twoDecimals.formatValueToString (2.0f, 0.2f), "2.00 ms");
    EXPECT_EQ (twoDecimals.formatValueToString (1234567.0f, 0.5f), "1.23457e+06 ms");
    // Normalised 0.5 on 0..10 is 5, shown as 5.00 ms; parsing 2.5 ms gives 2.5 / 10 = 0.25.
    EXPECT_EQ (twoDecimals.getText (0.5f, 8), "5.00 ms");
    EXPECT_NEAR (twoDecimals.getValueForText ("2.5 ms"), 0.25f, 1.0e-7f);

    // Here the two ends show the given texts instead of numbers, and those texts parse back
    // ignoring case and surrounding spaces.
    VH::ParamTypes::GenericRange withEndTexts ({ "e", 0 }, "E", { 0.0f, 1.0f }, 0.0f,
                                               Options { 0, false, true, {}, "off", "full" });
    EXPECT_EQ (withEndTexts.getText (0.0f, 8), "off");
    EXPECT_EQ (withEndTexts.getText (1.0f, 8), "full");
    EXPECT_EQ (withEndTexts.getText (0.5f, 8), "+1"); // 0.5 rounds away from zero
    EXPECT_EQ (withEndTexts.getValueForText ("  FULL "), 1.0f);
    EXPECT_EQ (withEndTexts.getValueForText ("Off"), 0.0f);
    EXPECT_TRUE (std::isfinite (withEndTexts.getValueForText ("nan")));
}

TEST (LogNormRange, MapsLogarithmicallyAndClamps)
{
    // Maps 0..1 onto 20..20000 geometrically: the midpoint is sqrt(20 × 20000) ≈ 632.46, and 3000
    // maps to log(3000 / 20) / log(1000) ≈ 0.72536; inputs beyond either end clamp to it.
    const auto range = VH::LogNormRange (20.0f, 20000.0f);

    EXPECT_EQ (range.convertFrom0to1 (-1.0f), range.convertFrom0to1 (0.0f));
    EXPECT_NEAR (range.convertFrom0to1 (0.0f), 20.0f, 1.0e-4f);
    EXPECT_EQ (range.convertFrom0to1 (2.0f), range.convertFrom0to1 (1.0f));
    EXPECT_NEAR (range.convertFrom0to1 (1.0f), 20000.0f, 0.05f);
    EXPECT_NEAR (range.convertFrom0to1 (0.5f), 632.46f, 0.01f);
    EXPECT_EQ (range.convertTo0to1 (5.0f), 0.0f);
    EXPECT_NEAR (range.convertTo0to1 (30000.0f), 1.0f, 1.0e-6f);
    EXPECT_NEAR (range.convertTo0to1 (3000.0f), 0.72536f, 1.0e-5f);
    EXPECT_EQ (range.snapToLegalValue (5.0f), 20.0f);

    // Must give the same midpoint as the 20..20000 range above.
    EXPECT_NEAR (VH::ParamTypes::fullFrequencyRange.convertFrom0to1 (0.5f), 632.46f, 0.01f);
}
