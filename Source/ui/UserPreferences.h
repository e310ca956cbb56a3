#pragma once

#include <JuceHeader.h>

/** Brevane's settings in the per-user preferences file that all its instances share. */
namespace UserPreferences
{
/** Names the file: "Brevane.preferences" in the vendor's folder. */
inline constexpr auto applicationName = JucePlugin_Name;

inline constexpr VH::IntPreference width { "width", 400 };
/** 1-based position in the theme list; the last is the Custom theme. */
inline constexpr VH::IntPreference theme { "theme", 1 };
/** 1-based position among the refresh rates 30, 60 and 144 Hz. */
inline constexpr VH::IntPreference fps { "fps", 2 };
/** 1 when choosing a preset leaves "mix" and "output" as they are. */
inline constexpr VH::IntPreference keepMixAndOutput { "keep_mix_output", 0 };

/** The Custom theme's stored colours; a missing one keeps its default. */
VH::ThemeColours readCustomColours (VH::PreferencesManager& preferences);

/** Stores the Custom theme's four colours, each saved at once. */
void writeCustomColours (VH::PreferencesManager& preferences, const VH::ThemeColours& colours);
} // namespace UserPreferences
