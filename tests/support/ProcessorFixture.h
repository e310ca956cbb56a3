/*
 * Gives each test a newly constructed processor, with lookups of its parameters by ID, their raw
 * values, and a raw-value setter.
 */
#pragma once

#include "HostActions.h"

#include <gtest/gtest.h>

/** A fresh processor and quick access to its parameters by ID. */
class ProcessorFixture : public ::testing::Test
{
protected:
    juce::RangedAudioParameter& param (const juce::String& id)
    {
        auto* parameter = processor.parameters.getParameter (id);
        EXPECT_NE (parameter, nullptr) << id;
        return *parameter;
    }

    /* Reads the current value atomically from the parameter tree. */
    float raw (const juce::String& id) { return processor.parameters.getRawParameterValue (id)->load(); }

    void setRaw (const juce::String& id, float value) { ::setRaw (processor, id, value); }

    BrevaneAudioProcessor processor;
};
