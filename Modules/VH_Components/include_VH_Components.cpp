#include "VH_Components.h"

#include "params/VH_ParamTypes.cpp"
