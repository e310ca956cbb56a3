#pragma once

/** Options of the test program beyond GoogleTest's own, read from its command line. */
struct TestOptions
{
    /** Blocks the randomized soak runs; "--soak-blocks=N" runs it longer. */
    int soakBlocks = 2500;

    static TestOptions& get()
    {
        static TestOptions options;
        return options;
    }
};
