#pragma once

namespace VH
{
/** Where a row of read pairs (a left and a right read each) finds its samples: for each read the offset of the
    older of its two neighbouring samples, and per pair the weights [older left, older right, newer left, newer
    right]. Read k of pair p is lane 2p + k. */
template <size_t Pairs>
struct ReadRow
{
    static_assert (Pairs % 2 == 0, "rows are located four reads at a time");

    alignas (16) std::array<int, 2 * Pairs> olderOffsets {};
    alignas (16) std::array<float, 4 * Pairs> weights {};
};

/** How far back the reads of a delay line set reach: to anything its lines hold, or only to what was written
    since the set was last silenced, older samples reading as silence. */
enum class Reach
{
    anything,
    sinceSilence
};

/** Equal power-of-two delay lines written together at one position, as the stages of a chain are. Each line is
    followed by a copy of its first sample, so the two neighbours of an interpolated read always lie side by side.
    Reads follow the circular buffer's convention: a read of d samples taken before this sample's write returns
    the sample written d + 1 samples ago, interpolated linearly towards the one before it.

    Silencing takes no time whatever the length: instead of zeroing the memory, the set counts the samples written
    since, and reads that reach back further find a pair of zeros kept after the lines.

    The set can also watch how loud what it stores is, to tell when nothing a read can reach is as loud as a
    limit. */
class DelayLineSet
{
public:
    DelayLineSet() = default;

    DelayLineSet (int numLines, int wantedLength)
        : size (juce::nextPowerOfTwo (std::max (1, wantedLength))),
          mask (size - 1),
          stride (size + lineGap),
          lines (numLines),
          silentPair (numLines * stride),
          writtenSinceSilence (size),
          memory (static_cast<size_t> (silentPair + 2), 0.0f)
    {
    }

    int getSize() const noexcept { return size; }
    int lineStart (int line) const noexcept { return line * stride; }

    /** Finds a row of reads `writesAhead` samples from now, the read of lane k at delays[k] samples on the line
        starting at lineStarts[k]. While isRefilling, reads must be located with Reach::sinceSilence, before the
        writes they look ahead over are counted. */
    template <Reach reach, size_t Pairs>
    void locate (const std::array<float, 2 * Pairs>& delays,
                 const std::array<int, 2 * Pairs>& lineStarts,
                 int writesAhead,
                 ReadRow<Pairs>& row) const noexcept
    {
        const auto newest = Int4::splat (writeIndex + writesAhead - 2);
        const auto wrap = Int4::splat (mask);
        const auto one = Float4::splat (1.0f);

        for (size_t k = 0; k < 2 * Pairs; k += 4)
        {
            const auto delay = Float4::load (delays.data() + k);
            const auto whole = delay.truncate();
            const auto fraction = delay - Float4::fromInts (whole);
            const auto newer = one - fraction;
            auto offsets = Int4::load (lineStarts.data() + k) + ((newest - whole) & wrap);

            // A read whose newer neighbour was written before the silence reads the pair of zeros instead.
            if constexpr (reach == Reach::sinceSilence)
                offsets = Int4::pickBelow (whole, Int4::splat (writtenBefore (writesAhead)), offsets,
                                           Int4::splat (silentPair));

            offsets.store (row.olderOffsets.data() + k);
            Float4::lowPairs (fraction, newer).store (row.weights.data() + 2 * k);
            Float4::highPairs (fraction, newer).store (row.weights.data() + 2 * k + 4);
        }
    }

    /** Pair p of a located row: the left read in the first lane, the right read in the second. */
    template <size_t Pairs>
    Float4 read (const ReadRow<Pairs>& row, size_t pair) const noexcept
    {
        const auto* data = memory.data();
        const auto samples = Float4::interleaveLow (Float4::loadPair (data + row.olderOffsets[2 * pair]),
                                                    Float4::loadPair (data + row.olderOffsets[2 * pair + 1]));
        const auto weighted = samples * Float4::load (row.weights.data() + 4 * pair);
        return weighted + Float4::highPairs (weighted, weighted);
    }

    /** Stores this sample of one line; call advance once every line has been written. */
    void write (int line, float sample) noexcept { memory[static_cast<size_t> (line * stride + writeIndex)] = sample; }

    void advance() noexcept
    {
        if (writeIndex == 0)
            for (int line = 0; line < lines; ++line)
                memory[static_cast<size_t> (line * stride + size)] = memory[static_cast<size_t> (line * stride)];

        writeIndex = (writeIndex + 1) & mask;
    }

    /** Silences every line from this sample on; the write position stays. */
    void silence() noexcept
    {
        writtenSinceSilence = 0;

        // A read between the last sample written and the first one to come takes the last one as its older
        // neighbour, so that one is zeroed. Its copy after the line's end, should it be a line's first sample,
        // is only read as a newer neighbour, and so never before advance has copied a new first sample.
        const auto last = (writeIndex - 1) & mask;

        for (int line = 0; line < lines; ++line)
            memory[static_cast<size_t> (line * stride + last)] = 0.0f;
    }

    /** Whether some line still holds samples written before the last silence. */
    bool isRefilling() const noexcept { return writtenSinceSilence < size; }

    /** Counts samples written to every line since the silence: once a run has been written rather than in
        advance, which runs every sample. */
    void countWrites (int numWrites) noexcept
    {
        writtenSinceSilence = std::min (size, writtenSinceSilence + numWrites);
    }

    /** Looks at the last numWrites samples stored in every line, after they were written, and counts how many
        samples in a row have stored nothing as loud as limit. */
    void watchWrites (int numWrites, Float4 limit) noexcept
    {
        if (numWrites <= 0)
            return;

        const auto count = std::min (numWrites, size);
        const auto start = (writeIndex - count) & mask;
        auto loud = Float4::splat (0.0f);

        // Four at a time from the newest down. Next to the stretch, lower positions hold the samples written just
        // before it, which only make the set seem louder than it is; higher ones hold the oldest, never looked at.
        const auto scan = [&] (int from, int to)
        {
            for (int line = 0; line < lines; ++line)
            {
                const auto* data = memory.data() + line * stride;
                auto position = to;

                for (; position - from >= 4 || (position > from && position >= 4); position -= 4)
                    loud = loud | Float4::load (data + position - 4).magnitudeNotBelow (limit);

                for (; position > from; --position)
                    loud = loud | Float4::splat (data[position - 1]).magnitudeNotBelow (limit);
            }
        };

        if (start < writeIndex)
        {
            scan (start, writeIndex);
        }
        else
        {
            scan (start, size);
            scan (0, writeIndex);
        }

        quietWrites = loud.anyLaneSet() ? 0 : std::min (size, quietWrites + count);
    }

    /** Whether the last `numWrites` samples of every line were stored below the limit watched for. */
    bool isQuietFor (int numWrites) const noexcept { return quietWrites >= numWrites; }

    /** Starts the count of quiet writes again, as when some writes went unwatched. */
    void stopWatching() noexcept { quietWrites = 0; }

private:
    /** Samples written since the last silence at the time of a read `writesAhead` samples from now. */
    int writtenBefore (int writesAhead) const noexcept { return writtenSinceSilence + writesAhead; }

    // The guard sample, then a cache line of space: lines a power of two apart would all fall into the same cache
    // sets, and the lines written at one position would evict each other on every sample.
    static constexpr int lineGap = 1 + 16;

    int size = 1;
    int mask = 0;
    int stride = 2;
    int lines = 0;
    int silentPair = 0; // two zeros after the last line, never written
    int writeIndex = 0;
    int writtenSinceSilence = 1;
    int quietWrites = 0;
    std::vector<float> memory;
};
} // namespace VH
