#pragma once

namespace VH
{
/** The smallest normal float; anything nonzero below it in magnitude is a denormal. */
inline constexpr float smallestNormal = 1.17549435e-38f;

/** Denormals cost hundreds of cycles each on some CPUs; feedback paths round them to zero. */
inline float flushDenormal (float value) noexcept
{
    return (value > -smallestNormal && value < smallestNormal) ? 0.0f : value;
}

/** Who rounds denormal results to zero in a processing loop: the code itself, or the CPU. */
enum class DenormalFlush
{
    explicitly,
    byCpu
};

/** True when the CPU both flushes denormal results to zero and reads denormal inputs as zero, as an audio
    callback sets it. No arithmetic result can then be denormal, so an explicit flush would never change a value
    and loops may run their DenormalFlush::byCpu form. */
inline bool cpuFlushesDenormals() noexcept { return juce::FloatVectorOperations::areDenormalsDisabled(); }
} // namespace VH
