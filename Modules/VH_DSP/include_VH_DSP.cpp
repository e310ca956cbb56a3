#include "VH_DSP.h"

#include "VH_Filters.cpp"
#include "VH_LogRange.cpp"
#include "VH_Modulator.cpp"
#include "VH_Tangent.cpp"
