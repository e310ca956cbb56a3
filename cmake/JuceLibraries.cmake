# JUCE's modules compiled into libraries of their own, each once, with JUCE's own warnings:
#   BrevaneJuceCore     core and audio basics: all the engine stands on
#   BrevaneJuceGui      events, data structures, graphics and widgets: what a window needs
#   BrevaneJucePlugin   audio processors, devices, formats and utilities, as the shipped binaries have them
#   BrevaneJuceTestHost audio processors again, with VST3 hosting, for the test host only
# The module targets keep their headers and settings; linking one no longer compiles its code into the linker.

# What every compilation of JUCE, and every file that reads its headers, must agree on.
add_library(BrevaneJuceConfig INTERFACE)
target_compile_definitions(BrevaneJuceConfig INTERFACE
    DONT_SET_USING_JUCE_NAMESPACE=1
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    JUCE_MODAL_LOOPS_PERMITTED=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_USE_CURL=0
    JUCE_WEB_BROWSER=0
    # The standalone offers JACK when its library is present; JUCE loads it at run time, nothing links it.
    JUCE_JACK=1
    # The standalone program links JUCE's audio file formats; Debian's JUCE would want the system's Ogg and FLAC
    # libraries for formats nothing here reads.
    JUCE_USE_OGGVORBIS=0
    JUCE_USE_FLAC=0
    JUCE_VST3_CAN_REPLACE_VST2=0)
target_link_libraries(BrevaneJuceConfig INTERFACE juce::juce_recommended_config_flags)

# Their headers are system headers wherever they are read: JUCE's warnings are JUCE's business, and the strict
# warning set stays on the project's own code whatever the JUCE version.
get_property(juceModules GLOBAL PROPERTY _juce_module_names)
foreach(module IN LISTS juceModules ITEMS juce_vst3_headers juce_lilv_headers juce_ara_headers)
    if(TARGET ${module})
        get_target_property(includes ${module} INTERFACE_INCLUDE_DIRECTORIES)
        if(includes)
            set_property(TARGET ${module} PROPERTY INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${includes}")
        endif()
    endif()
endforeach()

# Code that plug-in modules link: position independent, and exporting nothing, as JUCE builds its plug-in code, so a
# module shows hosts only its entry points and the linker can drop what nothing uses.
function(brevane_compile_for_plugin_modules target)
    set_target_properties(${target} PROPERTIES
        POSITION_INDEPENDENT_CODE TRUE
        C_VISIBILITY_PRESET hidden
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN TRUE)
endfunction()

# Takes the modules' code out of them into a static library.
function(brevane_compile_juce_modules library)
    add_library(${library} STATIC)
    foreach(module IN LISTS ARGN)
        get_target_property(sources ${module} INTERFACE_SOURCES)
        target_sources(${library} PRIVATE ${sources})
        set_property(TARGET ${module} PROPERTY INTERFACE_SOURCES "")
    endforeach()
    target_link_libraries(${library} PUBLIC ${ARGN} BrevaneJuceConfig)
    brevane_compile_for_plugin_modules(${library})
endfunction()

brevane_compile_juce_modules(BrevaneJuceCore juce_core juce_audio_basics)

brevane_compile_juce_modules(BrevaneJuceGui juce_events juce_data_structures juce_graphics juce_gui_basics
                             juce_gui_extra)
target_link_libraries(BrevaneJuceGui PUBLIC BrevaneJuceCore)
# A JUCE built for Debian reads images with the system's libraries, which JUCE's own targets would have linked.
if(TARGET juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
    target_link_libraries(BrevaneJuceGui PUBLIC juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
endif()

# The processors' code serves two libraries that differ in one setting, so each takes a copy of it.
get_target_property(processorSources juce_audio_processors INTERFACE_SOURCES)
brevane_compile_juce_modules(BrevaneJucePlugin juce_audio_processors juce_audio_devices juce_audio_formats
                             juce_audio_utils)
target_link_libraries(BrevaneJucePlugin PUBLIC BrevaneJuceGui)

add_library(BrevaneJuceTestHost STATIC ${processorSources})
brevane_compile_for_plugin_modules(BrevaneJuceTestHost)
target_link_libraries(BrevaneJuceTestHost PUBLIC juce::juce_audio_processors BrevaneJuceGui)
target_compile_definitions(BrevaneJuceTestHost PUBLIC JUCE_PLUGINHOST_VST3=1)
