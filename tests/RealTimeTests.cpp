// A test program of its own: it replaces the global allocation functions to count what the audio thread asks for.
#include "support/HostActions.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace
{
/** Counting is switched on per thread, so allocations by JUCE's other threads are not mistaken for ours. */
thread_local bool counting = false;
// Atomic because the replaced `operator new` can run on any thread, although only a thread with
// `counting` set adds to these counters.
std::atomic<size_t> allocations { 0 };
std::atomic<size_t> bytesAllocated { 0 };

void* allocate (std::size_t size)
{
    if (counting)
    {
        ++allocations;
        bytesAllocated += size;
    }

    // A zero-byte request is served as one byte, so `operator new(0)` still returns a distinct
    // non-null pointer.
    if (auto* memory = std::malloc (size == 0 ? 1 : size))
        return memory;

    // Throwing `std::bad_alloc` on failure is what the throwing forms of `operator new` must do.
    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    if (counting)
    {
        ++allocations;
        bytesAllocated += size;
    }

    const auto align = static_cast<std::size_t> (alignment);
    // `aligned_alloc` needs a size that is a multiple of the alignment, so the size is rounded up:
    // 100 bytes at 64-byte alignment become 128.
    if (auto* memory = std::aligned_alloc (align, (size + align - 1) / align * align))
        return memory;

    throw std::bad_alloc();
}

/** Counts the allocations of the calling thread while it lives. */
struct AllocationCount
{
    // Zeroes the shared counters and then enables counting on this thread. Only one
    // `AllocationCount` should be alive at a time.
    AllocationCount()
    {
        allocations = 0;
        bytesAllocated = 0;
        counting = true;
    }

    ~AllocationCount() { counting = false; }

    size_t count() const { return allocations.load(); }
    size_t bytes() const { return bytesAllocated.load(); }
};
} // namespace

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
// The nothrow forms turn the `bad_alloc` from `allocate` into a null return.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate (size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new[] (std::size_t size, const std::nothrow_t& tag) noexcept { return operator new (size, tag); }
void* operator new (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
void* operator new[] (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
// Every delete form calls `free`, which releases memory from both `malloc` and `aligned_alloc`.
void operator delete (void* memory) noexcept { std::free (memory); }
void operator delete[] (void* memory) noexcept { std::free (memory); }
void operator delete (void* memory, std::size_t) noexcept { std::free (memory); }
void operator delete[] (void* memory, std::size_t) noexcept { std::free (memory); }
void operator delete (void* memory, std::align_val_t) noexcept { std::free (memory); }
void operator delete[] (void* memory, std::align_val_t) noexcept { std::free (memory); }
void operator delete (void* memory, std::size_t, std::align_val_t) noexcept { std::free (memory); }
void operator delete[] (void* memory, std::size_t, std::align_val_t) noexcept { std::free (memory); }

namespace
{
size_t bytesForPreparing (double sampleRate)
{
    // The processor is constructed before counting starts, so only `prepareToPlay` is measured.
    BrevaneAudioProcessor processor;
    AllocationCount count;
    processor.prepareToPlay (sampleRate, 512);
    return count.bytes();
}
} // namespace

TEST (RealTime, ProcessBlockNeverAllocates)
{
    struct Step
    {
        int samples;
        std::vector<std::pair<const char*, float>> changes;
        bool flushRequest = false;
        // A reset is done inside the counted span, so its allocations fail the test as well.
        bool hostReset = false; // before the block, and counted too
    };

    // After a flush or a reset, blocks read through memories that are still being written through.
    const std::vector<Step> steps = {
        { 512, {} },
        { 512, { { ParamIDs::reverbMode, 1.0f }, { ParamIDs::size, 1.0f } } },
        { 1, { { ParamIDs::dream, 1.0f }, { ParamIDs::x, 1.0f }, { ParamIDs::y, 0.0f } } },
        { 0, { { ParamIDs::reverbMode, 2.0f } } },
        { 333, {}, true },
        { 512, { { ParamIDs::reverbMode, 1.0f } }, false, true },
        { 512, { { ParamIDs::bypassAll, 1.0f } } },
        { 512, { { ParamIDs::bypassAll, 0.0f }, { ParamIDs::mix, 0.4f }, { ParamIDs::output, -0.3f } } },
        { 4096, { { ParamIDs::damp, 1.0f }, { ParamIDs::clean, 1.0f }, { ParamIDs::dream, 0.0f } } },
        { 512, { { ParamIDs::reverbMode, 0.0f } }, true },
    };

    // Runs the whole sequence on a stereo processor and then on a mono one.
    for (const auto channels : { 2, 1 })
    {
        BrevaneAudioProcessor processor;
        if (channels == 1)
        {
            ASSERT_TRUE (useMonoBuses (processor));
        }

        processor.prepareToPlay (48000.0, 512);
        juce::MidiBuffer midi;

        for (const auto& step : steps)
        {
            for (const auto& [id, value] : step.changes)
                setRaw (processor, id, value);

            // The noise seed is the block length, so each step gets its own signal.
            auto block = Signals::noise (channels, step.samples, step.samples);
            // The NaN goes at sample 2 only when the block has more than two samples, which also
            // exercises the non-finite input path.
            if (step.samples > 2)
                block.setSample (0, 2, std::numeric_limits<float>::quiet_NaN());
            // Stored on every step, so a request from the previous step is cleared when this step
            // asks for none.
            processor.flushRequest.store (step.flushRequest);

            // Created after the parameter changes and the noise buffer, so only the reset and
            // `processBlock` are counted.
            AllocationCount count;
            if (step.hostReset)
                processor.reset();
            processor.processBlock (block, midi);
            EXPECT_EQ (count.count(), 0u) << channels << " channels, " << step.samples << " samples";
        }
    }
}

TEST (RealTime, PreparationAllocatesWhatTheLongestDelaysNeedAtEveryRate)
{
    struct Case
    {
        double sampleRate;
        size_t mostBytes;
    };

    // The delay memories are most of it: they hold what the longest delays ask, in proportion to the rate.
    const Case cases[] = {
        { 44100.0, 5'000'000 },
        { 48000.0, 5'000'000 },
        { 96000.0, 10'000'000 },
        { 192000.0, 20'000'000 },
    };

    // The 48 kHz figure is the baseline for checking that memory grows with the rate.
    const auto at48k = bytesForPreparing (48000.0);

    for (const auto& c : cases)
    {
        const auto bytes = bytesForPreparing (c.sampleRate);
        // Records the byte count in the test report, besides printing it.
        RecordProperty ("bytesPreparedAt" + std::to_string (static_cast<int> (c.sampleRate)), std::to_string (bytes));
        std::printf ("prepareToPlay allocates %9zu bytes at %6.0f Hz\n", bytes, c.sampleRate);

        EXPECT_LE (bytes, c.mostBytes) << c.sampleRate;
        // Bytes must grow at least 0.9 times as fast as the rate. At 192 kHz the total must exceed
        // 3.6 times the 48 kHz figure.
        EXPECT_GT (static_cast<double> (bytes) / static_cast<double> (at48k), 0.9 * c.sampleRate / 48000.0)
            << c.sampleRate;
    }
}

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    // JUCE is initialised once for the whole run, after Google Test has parsed its arguments and
    // before any test starts.
    const juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
