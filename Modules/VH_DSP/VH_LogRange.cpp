/*
 * Builds a NormalisableRange whose normalised value is the value's logarithm scaled linearly
 * between the logs of start and end, each conversion clamping its input and result into range.
 */
namespace VH
{
juce::NormalisableRange<float> LogNormRange (float start, float end)
{
    const auto logMin = std::log (start);
    const auto logSpan = std::log (end) - logMin;

    return { start, end,
             [logMin, logSpan] (float rangeStart, float rangeEnd, float normalised) {
                 // For 20 to 20000, normalised 0.5 gives exp (0.5 ln 1000 + ln 20), about 632.
                 return juce::jlimit (rangeStart, rangeEnd,
                                      std::exp (juce::jlimit (0.0f, 1.0f, normalised) * logSpan + logMin));
             },
             [logMin, logSpan] (float rangeStart, float rangeEnd, float value)
             { return (std::log (juce::jlimit (rangeStart, rangeEnd, value)) - logMin) / logSpan; },
             [] (float rangeStart, float rangeEnd, float value)
             { return juce::jlimit (rangeStart, rangeEnd, value); } };
}
} // namespace VH
