/*
 * Builds the version-check address and draws the vendor logo. resized works out the link row, the
 * separator and the emblem area from the public ratios and stores the two float areas that paint
 * reads, so paint shows nothing useful before the first resized. Colours are looked up in the
 * theme list on every paint, so a theme change shows at the next repaint.
 */
namespace VH
{
// The tag and version become the two query parameters of the version-check path under Web::site.
juce::URL Web::versionCheckPage (const juce::String& productTag, const juce::String& version)
{
    return juce::URL (site)
        .getChildURL ("plugin-version-check/")
        .withParameter ("product-tag", productTag)
        .withParameter ("product-version", version);
}

VHLogo::VHLogo (const ThemeList& themesToDrawWith, const juce::URL& updatePage, const juce::Font& fontOfLinks)
    : themes (themesToDrawWith),
      linkFont (fontOfLinks),
      updateLink ("Update", updatePage),
      bugReportLink ("Bug Report", juce::URL (Web::site).getChildURL ("bug-report")),
      logoLink ({}, juce::URL (Web::site))
{
    addAndMakeVisible (updateLink);
    addAndMakeVisible (bugReportLink);
    // The emblem link has no text: resized places it over the emblem area, so the emblem itself is
    // the clickable part.
    addAndMakeVisible (logoLink);
    updateLink.setComponentID ("Update");
    bugReportLink.setComponentID ("BugReport");
    logoLink.setComponentID ("Site");
}

VHLogo::~VHLogo() {}

void VHLogo::paint (juce::Graphics& g)
{
    const auto& theme = themes.getCurrentTheme().colours;

    // The wave has the bounds of the whole emblem, so both land in the same place when fitted alike.
    auto wholeEmblem = PathDatas::makePath (PathDatas::emblem);
    auto wave = PathDatas::makePath (PathDatas::emblemWave);
    fitPathInto (wholeEmblem, logoArea);
    fitPathInto (wave, logoArea);

    g.setColour (theme.accent);
    g.fillPath (wholeEmblem);
    g.setColour (theme.text);
    g.fillPath (wave);

    juce::Path separator;
    // Still drawn in the text colour: a vertical stroke down the centre of the gap between the
    // links, as thick as the gap, so it fills the gap from side to side.
    separator.startNewSubPath (separatorArea.getCentreX(), separatorArea.getY());
    separator.lineTo (separatorArea.getCentreX(), separatorArea.getBottom());
    g.strokePath (separator, juce::PathStrokeType (separatorArea.getWidth(), juce::PathStrokeType::curved,
                                                   juce::PathStrokeType::rounded));

    // The links draw from their colour IDs, after this.
    updateLink.setColour (juce::HyperlinkButton::textColourId, theme.text);
    bugReportLink.setColour (juce::HyperlinkButton::textColourId, theme.text);
}

void VHLogo::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();
    const auto proportion = [] (int length, float ratio)
    { return static_cast<int> (static_cast<float> (length) / ratio); };

    // Each jmin keeps a ratio below 1 from making a part larger than the space it comes from. For
    // example, 255 x 84 gives a link row 20 high at y 64 and a left link 100 wide. The gap is 155
    // / 40 = 3 after truncation, and the right link is 152 wide from x 103.
    const auto linkRowHeight = juce::jmin (height, proportion (height, ratios.linkRow));
    const auto linkRowY = height - linkRowHeight;
    const auto leftWidth = juce::jmin (width, proportion (width, ratios.leftLink));
    const juce::Rectangle<int> leftLinkArea { 0, linkRowY, leftWidth, linkRowHeight };

    const auto gap = juce::jmin (width - leftWidth, proportion (width - leftWidth, ratios.gap));
    const juce::Rectangle<int> rightLinkArea { leftWidth + gap, linkRowY, width - leftWidth - gap, linkRowHeight };

    // With a 20-high row the inset is 2, so the separator runs 16 high; jmax stops a large inset
    // from giving a negative height.
    const auto separatorInset = proportion (linkRowHeight, ratios.separatorInset);
    separatorArea = juce::Rectangle<int> (leftWidth, linkRowY + separatorInset, gap,
                                          juce::jmax (0, linkRowHeight - 2 * separatorInset))
                        .toFloat();

    // The emblem fills the area above the link row, less its insets.
    const juce::Rectangle<float> emblemRow (static_cast<float> (width), static_cast<float> (linkRowY));
    // For 255 x 84 the emblem row is 255 x 64, reduced by about 14.2 on each side and about 14.2
    // above and below.
    logoArea =
        emblemRow.reduced (emblemRow.getWidth() / ratios.logoInsets[0], emblemRow.getHeight() / ratios.logoInsets[1]);
    logoLink.setBounds (logoArea.toNearestInt());

    // A 20-high row gives links about 19 high.
    const auto font = linkFont.withHeight (static_cast<float> (linkRowHeight) / ratios.linkFont);
    updateLink.setFont (font, false, juce::Justification::centred);
    bugReportLink.setFont (font, false, juce::Justification::centred);
    updateLink.setBounds (leftLinkArea);
    bugReportLink.setBounds (rightLinkArea);
}
} // namespace VH
