#include "VH_Components.h"

#include "params/VH_ParamTypes.cpp"
#include "preferences/VH_PreferencesManager.cpp"
