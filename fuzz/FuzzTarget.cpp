#include "FuzzChecks.h"

#include <cstdio>
#include <cstdlib>

// Each fuzz target is this file built with BREVANE_FUZZ_TARGET naming its check.
namespace
{
const FuzzChecks::Target& target()
{
    static const auto& found = []() -> const FuzzChecks::Target&
    {
        for (const auto& candidate : FuzzChecks::targets)
            if (juce::String (candidate.name) == BREVANE_FUZZ_TARGET)
                return candidate;

        std::fputs ("No fuzz check is named " BREVANE_FUZZ_TARGET "\n", stderr);
        std::abort();
    }();

    return found;
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // Components, fonts and timers need JUCE's message manager. JUCE is never shut down: the fuzzer ends the
    // process, and a shutdown run by a static destructor would find JUCE's own statics already gone.
    juce::initialiseJuce_GUI();
    target();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (const auto problem = target().check (data, size); problem.isNotEmpty())
    {
        std::fprintf (stderr, "%s check failed: %s\n", BREVANE_FUZZ_TARGET, problem.toRawUTF8());
        std::abort();
    }

    return 0;
}
