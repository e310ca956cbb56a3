#pragma once

namespace VH
{
/** The length a delay memory needs for interpolated reads of up to `longestDelay` samples: the read's two
    neighbours lie up to two samples beyond its whole part, and one more absorbs any difference in rounding between
    a bound worked out beforehand and the reads. */
inline int lengthForDelay (float longestDelay) noexcept { return static_cast<int> (longestDelay) + 3; }

/** Power-of-two delay line with linearly interpolated reads; read (0) is the newest sample. */
template <typename SampleType>
class CircularBuffer
{
public:
    /** No storage yet: create one with a length before use. */
    CircularBuffer() = default;

    /** Holds the smallest power of two not below the wanted length (at least one sample), zeroed. */
    explicit CircularBuffer (int wantedLength)
        : size (juce::nextPowerOfTwo (std::max (1, wantedLength))),
          mask (size - 1),
          data (static_cast<size_t> (size), SampleType (0))
    {
    }

    void write (SampleType sample) noexcept
    {
        data[static_cast<size_t> (writeIndex)] = sample;
        writeIndex = (writeIndex + 1) & mask;
    }

    /** The sample written `delay` writes ago, interpolated between neighbours; wraps beyond the size. */
    SampleType read (SampleType delay) const noexcept
    {
        const auto whole = static_cast<int> (delay);
        const auto fraction = delay - static_cast<SampleType> (whole);
        return (SampleType (1) - fraction) * data[static_cast<size_t> ((writeIndex - 1 - whole) & mask)]
               + fraction * data[static_cast<size_t> ((writeIndex - 2 - whole) & mask)];
    }

    /** Silences the memory; the write position stays, so delays read from the same places. */
    void zero() noexcept { std::fill (data.begin(), data.end(), SampleType (0)); }

    int getSize() const noexcept { return size; }

private:
    int writeIndex = 0;
    int size = 1024;
    int mask = 1023;
    std::vector<SampleType> data;
};
} // namespace VH
