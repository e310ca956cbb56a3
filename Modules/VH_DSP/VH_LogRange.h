#pragma once

namespace VH
{
/** A logarithmic range: equal steps of the normalised value are equal frequency ratios. */
juce::NormalisableRange<float> LogNormRange (float start, float end);
} // namespace VH
