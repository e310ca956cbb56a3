#pragma once

#include "FactoryPresetTable.h"

#include <gtest/gtest.h>

/** The factory presets as the table in presets/ lists them; a table that cannot be read fails the test. */
inline std::vector<FactoryPreset> factoryPresets()
{
    std::vector<FactoryPreset> presets;
    const auto reading = FactoryPresetTable::read (juce::File (BREVANE_PRESET_TABLE), presets);
    EXPECT_TRUE (reading.wasOk()) << reading.getErrorMessage();
    return presets;
}
