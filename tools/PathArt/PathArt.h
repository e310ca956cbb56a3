#pragma once

#include <JuceHeader.h>

/** The interface's icons and the vendor emblem, drawn in code. The module carries them as serialized path data
    written from these; each function returns a path in its own coordinates. */
namespace PathArt
{
/** A gear wheel with eight teeth and a centre hole. */
juce::Path gear();

/** A cloud: one closed outline of three bumps over a flat base. */
juce::Path cloud();

/** A circular arrow turning clockwise, as one closed outline. */
juce::Path circularArrow();

/** A triangle pointing up above one pointing down. */
juce::Path upDownArrows();

/** A rounded triangle pointing right. */
juce::Path subMenuArrow();

/** The whole emblem: a tapered wave across its full bounds and the letters V and H in its hollows. */
juce::Path emblem();

/** The wave alone, with exactly the bounds of the whole emblem. */
juce::Path emblemWave();

struct NamedPath
{
    const char* name;
    juce::Path path;
};

/** Every path above under the name its data carries in the module. */
std::vector<NamedPath> allPaths();
} // namespace PathArt
