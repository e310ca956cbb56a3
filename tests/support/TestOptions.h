#pragma once

#include <string>

/** Options of the test programs beyond GoogleTest's own, read from their command line. */
struct TestOptions
{
    /** Blocks the randomized soaks run; "--soak-blocks=N" runs them longer. */
    int soakBlocks = 2500;

    static TestOptions& get()
    {
        static TestOptions options;
        return options;
    }

    /** Takes the options GoogleTest has left in the command line. */
    static void read (int argc, char** argv)
    {
        const std::string soak = "--soak-blocks=";

        for (int i = 1; i < argc; ++i)
            if (const std::string argument (argv[i]); argument.rfind (soak, 0) == 0)
                get().soakBlocks = std::stoi (argument.substr (soak.size()));
    }
};
