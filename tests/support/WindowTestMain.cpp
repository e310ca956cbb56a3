#include "TestOptions.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

// Last: Xlib's macros would break the headers above.
#include <X11/Xlib.h>

namespace
{
// A headless display may refuse requests a desktop would grant; that must not end the test run.
int ignoreXError (Display*, XErrorEvent*) { return 0; }
} // namespace

// For programs that open windows: the display is shared by threads, and JUCE's windowing runs for the whole run.
int main (int argc, char** argv)
{
    XInitThreads();
    XSetErrorHandler (ignoreXError);

    testing::InitGoogleTest (&argc, argv);
    TestOptions::read (argc, argv);

    const juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
