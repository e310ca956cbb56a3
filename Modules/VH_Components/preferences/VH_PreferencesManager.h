#pragma once

namespace VH
{
/** The per-user preferences file that every instance of the plug-in shares. */
class PreferencesManager : public juce::ApplicationProperties
{
public:
    PreferencesManager();
};
} // namespace VH
