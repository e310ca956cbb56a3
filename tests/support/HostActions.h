#pragma once

#include "HostBlocks.h"
#include "PluginProcessor.h"

/** Sets a parameter to a raw value the way a host does, through its normalised value. */
inline void setRaw (BrevaneAudioProcessor& processor, const juce::String& id, float raw)
{
    auto* parameter = processor.parameters.getParameter (id);
    jassert (parameter != nullptr);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (raw));
}
