/*******************************************************************************
 BEGIN_JUCE_MODULE_DECLARATION

  ID:                 VH_DSP
  vendor:             Varnhold
  version:            1.1.0
  name:               Varnhold DSP building blocks
  description:        Delay lines, modulators, filters, smoothers and SIMD helpers of Varnhold plug-ins, on JUCE's
                      audio basics alone.
  website:            https://www.varnhold-audio.com
  license:            Proprietary
  minimumCppStandard: 17

  dependencies:       juce_audio_basics

 END_JUCE_MODULE_DECLARATION
*******************************************************************************/

#pragma once
#define VH_DSP_H_INCLUDED

#include <juce_audio_basics/juce_audio_basics.h>

// Headers in dependency order: each may use the ones above it.
// clang-format off
#include "VH_Denormals.h"
#include "VH_Simd.h"
#include "VH_Tangent.h"
#include "VH_LogRange.h"
#include "VH_CircularBuffer.h"
#include "VH_Modulator.h"
#include "VH_DelayLineSet.h"
#include "VH_CrossAllpass.h"
#include "VH_Filters.h"
#include "VH_LinearSmoother.h"
#include "VH_LevelFollower.h"
// clang-format on
