# Run as a test: fails unless every compilation that compile_commands.json (COMMANDS) lists, JUCE's libraries and
# the build's helper programs among them, rounds products before sums. The last -ffp-contract on a command line is
# the one that counts; fast-math would undo it.
file(READ "${COMMANDS}" commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")

set(fused "")
foreach(index RANGE ${last})
    string(JSON command GET "${commands}" ${index} command)
    string(REGEX MATCHALL "-ffp-contract=[a-z]+" contractions "${command}")
    list(POP_BACK contractions contraction)
    if(NOT contraction STREQUAL "-ffp-contract=off" OR command MATCHES "-ffast-math|-Ofast|-funsafe-math-optimizations")
        string(JSON file GET "${commands}" ${index} file)
        list(APPEND fused "${file}")
    endif()
endforeach()

if(fused)
    list(JOIN fused "\n  " fused)
    message(FATAL_ERROR "Compiled without -ffp-contract=off, or with fast-math:\n  ${fused}")
endif()
message(STATUS "${count} compilations, each with -ffp-contract=off")
