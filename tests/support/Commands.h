#pragma once

#include <juce_core/juce_core.h>

/** What a finished command printed and how it ended. */
struct CommandResult
{
    juce::String output;
    juce::uint32 exitCode = 1;
    bool finished = false;
};

/** Runs a command-line tool to its end (standard output and error read together). */
inline CommandResult runCommand (const juce::StringArray& arguments, int timeoutMilliseconds = 120000)
{
    juce::ChildProcess process;
    CommandResult result;
    if (! process.start (arguments, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return result;

    result.output = process.readAllProcessOutput();
    result.finished = process.waitForProcessToFinish (timeoutMilliseconds);
    result.exitCode = process.getExitCode();
    return result;
}
