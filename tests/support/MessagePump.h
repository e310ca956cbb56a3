#pragma once

#include <juce_events/juce_events.h>

namespace juce
{
// JUCE's own message pump step; JUCE_MODAL_LOOPS_PERMITTED is off, so runDispatchLoopUntil does not exist.
#if JUCE_MAJOR_VERSION >= 8
namespace detail
{
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}
using detail::dispatchNextMessageOnSystemQueue;
#else
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
#endif
} // namespace juce

/** Delivers what waits on the message thread (asynchronous parameter updates, combo box selections, timers)
    for about the given time. */
inline void pumpMessages (int milliseconds = 30)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (milliseconds);

    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}
