namespace VH
{
namespace
{
    double angularStep (float frequency, float sampleRate)
    {
        return juce::MathConstants<double>::twoPi * static_cast<double> (frequency) / static_cast<double> (sampleRate);
    }
} // namespace

void Modulator::start (float newFrequency, float sampleRate)
{
    const auto w = angularStep (newFrequency, sampleRate);
    frequency = newFrequency;
    coefficient = 2.0 * std::cos (w);
    y1 = 0.0;
    y2 = std::sin (w);
    peakNeighbour = std::sin (juce::MathConstants<double>::halfPi - w);
    rising = false;
    value = 0.0f;
}

void Modulator::retune (float newFrequency, float sampleRate)
{
    // The phase is rounded to a float number of degrees on its way through, as the sound has always had it.
    auto phase = std::asin (y1);
    phase = static_cast<double> (static_cast<float> (juce::radiansToDegrees (phase)))
            * juce::MathConstants<double>::twoPi / 360.0;

    const auto w = angularStep (newFrequency, sampleRate);
    frequency = newFrequency;
    coefficient = 2.0 * std::cos (w);

    // asin gives the rising half's phase; a falling oscillator's previous sample lies on the other side.
    const auto step = rising ? w : -w;
    y2 = std::sin (phase - step);
    y1 = std::sin (phase);
    peakNeighbour = std::sin (juce::MathConstants<double>::halfPi - w);
}
} // namespace VH
