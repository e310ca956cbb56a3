#pragma once

namespace VH
{
/** One cross-coupled allpass stage on a stereo frame, using lines 2·stage (the left memory) and 2·stage + 1 (the
    right memory) of a set. `delayed` holds the stage's two delayed samples, read from those lines before this
    call, so the delay heard is the read position plus one sample. Each channel's feed is stored in the other
    channel's memory: the channels swap at every stage, which is what spreads one into the other. */
template <DenormalFlush flush = DenormalFlush::explicitly>
forcedinline void
    crossAllpass (DelayLineSet& lines, int stage, Float4& frame, Float4 delayed, Float4 coefficient) noexcept
{
    const auto feeds = frame + coefficient * delayed;
    frame = delayed - coefficient * feeds;

    if constexpr (flush == DenormalFlush::explicitly)
        if (frame.pairHasDenormal())
            frame = flushDenormals (frame);

    lines.write (2 * stage, feeds.second());
    lines.write (2 * stage + 1, feeds.first());
}
} // namespace VH
