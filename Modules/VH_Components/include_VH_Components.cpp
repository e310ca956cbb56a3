#include "VH_Components.h"

#include "params/VH_ParamTypes.cpp"
#include "preferences/VH_PreferencesManager.cpp"
#include "panels/VH_OverlayPanel.cpp"
#include "panels/VH_CustomThemeMenu.cpp"
