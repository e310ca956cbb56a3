// Built with the engine's include path by a test that expects the build to fail: the engine cannot see a window.
#include <juce_gui_basics/juce_gui_basics.h>
