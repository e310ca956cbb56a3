#pragma once

namespace VH
{
/** The vendor's web site: the one place that names its host. */
namespace Web
{
    inline constexpr auto site = "https://www.varnhold-audio.com";

    /** The page that tells whether a newer version of a product exists. */
    juce::URL versionCheckPage (const juce::String& productTag, const juce::String& version);
} // namespace Web

/** The vendor's emblem with the "Update" and "Bug Report" links under it; the emblem itself links to the site.
    The emblem's wave, the separator and the links take the current theme's text colour, the rest of the emblem its
    accent. Its owner sets its bounds. */
class VHLogo : public juce::Component
{
public:
    /** Every length of the logo: the component's width or height, or a part of it, divided by one of these. */
    struct Ratios
    {
        /** Link row height = component height / this. */
        float linkRow = 4.2f;
        /** Left link width = component width / this. */
        float leftLink = 2.55f;
        /** Gap between the links = remaining width / this. */
        float gap = 40.0f;
        /** Separator's top and bottom inset = link row height / this. */
        float separatorInset = 8.0f;
        /** Emblem insets: width / first to the left and right, emblem row height / second above and below. */
        std::array<float, 2> logoInsets { 18.0f, 4.5f };
        /** Link font height = link row height / this. */
        float linkFont = 1.05f;
    };

    /** The links are written in `linkFont`, at a height that follows the component's. */
    VHLogo (const ThemeList& themes, const juce::URL& updatePage, const juce::Font& linkFont);
    ~VHLogo() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    Ratios ratios;

private:
    const ThemeList& themes;
    juce::Font linkFont;
    juce::Rectangle<float> logoArea;
    juce::Rectangle<float> separatorArea;

    juce::HyperlinkButton updateLink;
    juce::HyperlinkButton bugReportLink;
    juce::HyperlinkButton logoLink;
};
} // namespace VH
