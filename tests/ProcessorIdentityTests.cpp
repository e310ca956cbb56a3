/*
 * Checks the processor's fixed answers to host queries (name, MIDI, editor, programs, bus names
 * and counts) and which bus layouts it accepts, using a processor provided by `ProcessorFixture`.
 */
#include "support/BusLayoutCases.h"
#include "support/ProcessorFixture.h"

using ProcessorIdentity = ProcessorFixture;

TEST_F (ProcessorIdentity, AnswersTheHostsFixedQueries)
{
    EXPECT_EQ (processor.getName(), "Brevane");
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getBypassParameter(), nullptr);

    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    // Setting program 3 and renaming program 0 must both leave the single program as it was.
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "Mine");
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    // Indices beyond the one program also answer "Default".
    for (int index : { 0, 1, 7 })
        EXPECT_EQ (processor.getProgramName (index), "Default");

    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getMainBusNumInputChannels(), 2);
    EXPECT_EQ (processor.getMainBusNumOutputChannels(), 2);
}

TEST_F (ProcessorIdentity, AcceptsMatchingMonoOrStereoOnly)
{
    // Each shared layout case states whether it should be accepted, and `describe` names it on
    // failure.
    for (const auto& c : busLayoutCases())
        EXPECT_EQ (processor.isBusesLayoutSupported (c.layout()), c.accepted) << c.describe();
}
