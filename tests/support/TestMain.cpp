#include "TestOptions.h"

#include <JuceHeader.h>
#include <gtest/gtest.h>

// Last: Xlib's macros would break the headers above.
#include <X11/Xlib.h>

namespace
{
// A headless display may refuse requests a desktop would grant; that must not end the test run.
int ignoreXError (Display*, XErrorEvent*) { return 0; }
} // namespace

int main (int argc, char** argv)
{
    XInitThreads();
    XSetErrorHandler (ignoreXError);

    testing::InitGoogleTest (&argc, argv);

    for (int i = 1; i < argc; ++i)
    {
        const juce::String argument (argv[i]);
        if (argument.startsWith ("--soak-blocks="))
            TestOptions::get().soakBlocks = argument.fromFirstOccurrenceOf ("=", false, false).getIntValue();
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
