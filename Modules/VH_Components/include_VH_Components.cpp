#include "VH_Components.h"

#include "params/VH_ParamTypes.cpp"
#include "dsp/VH_Modulator.cpp"
#include "dsp/VH_Filters.cpp"
#include "preferences/VH_PreferencesManager.cpp"
