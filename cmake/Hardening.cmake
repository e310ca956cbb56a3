# Builds that check the code rather than ship it: sanitizers, libFuzzer targets and the portable SIMD path.
# Included after JUCE is found and before any target is made, so every target, JUCE's code included, gets the flags.

set(BREVANE_SANITIZERS "" CACHE STRING "Sanitizers to build everything with: \"address;undefined\" or \"thread\"")
option(BREVANE_BUILD_FUZZERS "Build the libFuzzer targets (clang only; pair with the address and undefined sanitizers)"
       OFF)
option(BREVANE_PORTABLE_SIMD "Use the plain four-float path instead of SSE, as a build for another processor would" OFF)

if(BREVANE_SANITIZERS)
    list(JOIN BREVANE_SANITIZERS "," sanitizers)
    # No recovery: the first finding stops the program, so a test run cannot pass over it.
    add_compile_options(-fsanitize=${sanitizers} -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
    add_link_options(-fsanitize=${sanitizers})

    # A plug-in module takes the sanitizer runtime from the program that loads it, so JUCE's -Wl,--no-undefined
    # is lifted for the modules, once the whole folder has made its targets.
    function(brevane_leave_runtime_to_the_host)
        get_directory_property(targets BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            if(type STREQUAL "MODULE_LIBRARY")
                target_link_options(${target} PRIVATE -Wl,-z,undefs)
            endif()
        endforeach()
    endfunction()
    cmake_language(DEFER CALL brevane_leave_runtime_to_the_host)
endif()

if(BREVANE_BUILD_FUZZERS)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "The fuzz targets need clang's libFuzzer (Debian: clang-14 libfuzzer-14-dev)")
    endif()
    # Coverage for the fuzzer in everything it reaches, JUCE's parsers included.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(BREVANE_PORTABLE_SIMD)
    add_compile_definitions(VH_PORTABLE_SIMD=1)
endif()
