#pragma once

#include "VH_PathDataBytes.h"

namespace VH::PathDatas
{
/** The path held by serialized path data, as juce::Path::loadPathFromData reads it. */
template <size_t numBytes>
juce::Path makePath (const unsigned char (&data)[numBytes])
{
    juce::Path path;
    path.loadPathFromData (data, numBytes);
    return path;
}
} // namespace VH::PathDatas

namespace VH
{
/** Scales and moves `path` so that it fills `target` as far as its proportions allow, centred. A path or target
    without area is left as it is. */
inline void fitPathInto (juce::Path& path, juce::Rectangle<float> target)
{
    if (! target.isEmpty() && ! path.getBounds().isEmpty())
        path.applyTransform (path.getTransformToScaleToFit (target, true, juce::Justification::centred));
}
} // namespace VH
