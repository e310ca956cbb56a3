#include "VH_Components.h"

#include "params/VH_ParamTypes.cpp"
#include "preferences/VH_PreferencesManager.cpp"
#include "themes/VH_ThemeManager.cpp"
#include "looks/VH_SimpleButtonLook.cpp"
#include "looks/VH_SimplePathButtonLook.cpp"
#include "looks/VH_SimpleDropdownLook.cpp"
#include "logo/VH_VHLogo.cpp"
