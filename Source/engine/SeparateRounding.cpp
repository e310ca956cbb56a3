#include "SeparateRounding.h"

// Its own file, so that nothing of it reaches a binary that does not call it.
float multiplyThenAdd (float a, float b, float c) noexcept { return a * b + c; }
