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
    Its owner sets its bounds and copies the theme's text and accent colours in before it paints. */
class VHLogo : public juce::Component
{
public:
    /** The links are written in `linkFont`, at a height that follows the component's. */
    VHLogo (const juce::URL& updatePage, const juce::Font& linkFont);
    ~VHLogo() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Link row height = component height / this. */
    float linkRowRatio = 4.2f;
    /** Left link width = component width / this. */
    float leftLinkRatio = 2.55f;
    /** Gap between the links = remaining width / this. */
    float gapRatio = 40.0f;
    /** Separator's top and bottom inset = link row height / this. */
    float separatorInsetRatio = 8.0f;
    /** Emblem insets: width / first to the left and right, emblem row height / second above and below. */
    std::array<float, 2> logoInsetRatios { 18.0f, 4.5f };
    /** Link font height = link row height / this. */
    float linkFontRatio = 1.05f;

    /** The emblem's wave, the separator and the link texts. */
    juce::Colour textColour { 0xfff1f1f1 };
    /** The rest of the emblem. */
    juce::Colour accentColour { 0xffe3a74d };

private:
    juce::Font linkFont;
    juce::Rectangle<float> logoArea;
    juce::Rectangle<float> separatorArea;

    juce::HyperlinkButton updateLink;
    juce::HyperlinkButton bugReportLink;
    juce::HyperlinkButton logoLink;
};
} // namespace VH
