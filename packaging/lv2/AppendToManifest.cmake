# cmake -P AppendToManifest.cmake <manifest.ttl> <turtle file>...
# Appends each Turtle file to the manifest that JUCE has just written into the LV2 bundle.
math(EXPR last "${CMAKE_ARGC} - 1")
set(manifest "${CMAKE_ARGV3}")
foreach(index RANGE 4 ${last})
    file(READ "${CMAKE_ARGV${index}}" addition)
    file(APPEND "${manifest}" "\n${addition}")
endforeach()
