#pragma once

namespace VH
{
/** Modulated allpass stage whose two channels swap through their delay memories. */
class CrossAllpass
{
public:
    CrossAllpass() = default;
    explicit CrossAllpass (int wantedLength) : bufferA (wantedLength), bufferB (wantedLength) {}

    /** Runs one sample of both channels in place. The reads come before the writes, so the delay heard is
        the read position plus one sample. */
    void process (float& left,
                  float& right,
                  float delayLeft,
                  float delayRight,
                  float coefficient,
                  float gainLeft = 1.0f,
                  float gainRight = 1.0f) noexcept
    {
        const auto a = gainLeft * bufferA.read (delayLeft);
        const auto b = gainRight * bufferB.read (delayRight);
        const auto feedLeft = left + coefficient * a;
        const auto feedRight = right + coefficient * b;
        left = flushDenormal (a - coefficient * feedLeft);
        right = flushDenormal (b - coefficient * feedRight);

        // Crossing the feeds over is what spreads each channel into the other.
        bufferA.write (feedRight);
        bufferB.write (feedLeft);
    }

    void zero() noexcept
    {
        bufferA.zero();
        bufferB.zero();
    }

    const CircularBuffer<float>& getBufferA() const noexcept { return bufferA; }
    const CircularBuffer<float>& getBufferB() const noexcept { return bufferB; }

private:
    CircularBuffer<float> bufferA;
    CircularBuffer<float> bufferB;
};
} // namespace VH
