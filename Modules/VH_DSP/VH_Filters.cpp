namespace VH
{
void BasicFilters::reset (double newSampleRate, FilterType newType)
{
    type = newType;
    sampleRate = static_cast<float> (newSampleRate);
    state = Float4::splat (0.0f);
    gains = Float4::splat (0.0f);
    maxFrequency = sampleRate / 2.01f;
}

void BasicFilters::setCutoff (float frequency)
{
    const auto cutoff = std::min (frequency, maxFrequency);
    const auto period = 1.0f / sampleRate;
    const auto g =
        tangent (cutoff * juce::MathConstants<float>::twoPi * period * 0.5f) * (2.0f / period) * period * 0.5f;
    gains = Float4::splat (g / (1.0f + g));
}

void PEQFilter::reset (float sampleRate, float frequency, float quality, float cutDecibels)
{
    x1 = x2 = y1 = y2 = Float4::splat (0.0f);

    const auto k = tangent (juce::MathConstants<float>::pi * frequency / sampleRate);
    const auto v = std::pow (10.0f, cutDecibels / 20.0f);
    const auto kk = k * k;
    const auto d = 1.0f + k / (v * quality) + kk;
    b0 = Float4::splat ((1.0f + k / quality + kk) / d);
    b1 = Float4::splat (2.0f * (kk - 1.0f) / d);
    b2 = Float4::splat ((1.0f - k / quality + kk) / d);
    a1 = b1;
    a2 = Float4::splat ((1.0f - k / (v * quality) + kk) / d);
}

void ShadowShelf::design (float sampleRate)
{
    constexpr auto shelfGain = 0.1f; // -20 dB

    // Below the Nyquist frequency of the rate in force: at 4 kHz and a rate of 8 kHz the pole would sit just
    // outside the unit circle, and what the shelf holds would grow for as long as it runs.
    const auto cutoff = limitCutoff (std::min (frequency, 4000.0f), sampleRate);
    const auto w = cutoff * juce::MathConstants<float>::twoPi / sampleRate;
    const auto t = tangent (w * 0.5f) * (shelfGain + 1.0f) * 0.25f;
    const auto a = -(1.0f - t) / (1.0f + t);
    c0 = Float4::splat ((1.0f - a) * 0.5f);
    c1 = Float4::splat (-c0.first());
    c2 = Float4::splat (a);
    c3 = Float4::splat (shelfGain - 1.0f);
    c4 = Float4::splat (1.0f);
    frequency = sampleRate / 2.01f;
}
} // namespace VH
