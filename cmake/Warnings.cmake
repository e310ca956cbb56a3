# The project's own code is held to a strict warning set; JUCE's code keeps its own (see JuceLibraries.cmake).
option(BREVANE_WARNINGS_AS_ERRORS "Fail the build on any warning in the project's own code" OFF)

add_library(BrevaneWarnings INTERFACE)
target_compile_options(BrevaneWarnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wnon-virtual-dtor -Woverloaded-virtual
    -Wunused -Wcast-align
    $<$<BOOL:${BREVANE_WARNINGS_AS_ERRORS}>:-Werror>)
