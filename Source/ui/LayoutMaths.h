#pragma once

/** Every layout amount is computed in float from integer sizes and truncated toward zero. */
namespace LayoutMaths
{
inline int trunc (float value) { return static_cast<int> (value); }
inline float toFloat (int value) { return static_cast<float> (value); }
} // namespace LayoutMaths
