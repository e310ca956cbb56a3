/*******************************************************************************
 BEGIN_JUCE_MODULE_DECLARATION

  ID:                 VH_Components
  vendor:             Varnhold
  version:            1.1.0
  name:               Varnhold shared components
  description:        Parameters, preferences, themes, looks and panels of Varnhold plug-ins.
  website:            https://www.varnhold-audio.com
  license:            Proprietary
  minimumCppStandard: 17

  dependencies:       VH_DSP juce_audio_processors juce_gui_basics juce_data_structures

 END_JUCE_MODULE_DECLARATION
*******************************************************************************/

#pragma once
#define VH_COMPONENTS_H_INCLUDED

#include <VH_DSP/VH_DSP.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_data_structures/juce_data_structures.h>
#include <juce_gui_basics/juce_gui_basics.h>

// Headers in dependency order: each may use the ones above it.
// clang-format off
#include "compat/VH_JuceCompat.h"
#include "xml/VH_XmlGuard.h"
#include "params/VH_ParamTypes.h"
#include "params/VH_ParamAttachments.h"
#include "fonts/VH_EmbeddedFont.h"
#include "preferences/VH_PreferencesManager.h"
#include "themes/VH_ThemeList.h"
#include "themes/VH_ThemedLabel.h"
#include "icons/VH_PathDatas.h"
#include "looks/VH_SimpleButtonLook.h"
#include "looks/VH_SimplePathButtonLook.h"
#include "looks/VH_SimpleDropdownLook.h"
#include "logo/VH_VHLogo.h"
#include "panels/VH_OverlayPanel.h"
#include "panels/VH_CustomThemeMenu.h"
// clang-format on
