namespace VH
{
juce::URL Web::versionCheckPage (const juce::String& productTag, const juce::String& version)
{
    return juce::URL (site)
        .getChildURL ("plugin-version-check/")
        .withParameter ("product-tag", productTag)
        .withParameter ("product-version", version);
}

VHLogo::VHLogo (const juce::URL& updatePage, const juce::Font& fontOfLinks)
    : linkFont (fontOfLinks),
      updateLink ("Update", updatePage),
      bugReportLink ("Bug Report", juce::URL (Web::site).getChildURL ("bug-report")),
      logoLink ({}, juce::URL (Web::site))
{
    addAndMakeVisible (updateLink);
    addAndMakeVisible (bugReportLink);
    addAndMakeVisible (logoLink);
}

VHLogo::~VHLogo() {}

void VHLogo::paint (juce::Graphics& g)
{
    // The wave has the bounds of the whole emblem, so both land in the same place when fitted alike.
    auto wholeEmblem = PathDatas::makePath (PathDatas::emblem);
    auto wave = PathDatas::makePath (PathDatas::emblemWave);
    fitPathInto (wholeEmblem, logoArea);
    fitPathInto (wave, logoArea);

    g.setColour (accentColour);
    g.fillPath (wholeEmblem);
    g.setColour (textColour);
    g.fillPath (wave);

    juce::Path separator;
    separator.startNewSubPath (separatorArea.getCentreX(), separatorArea.getY());
    separator.lineTo (separatorArea.getCentreX(), separatorArea.getBottom());
    g.strokePath (separator, juce::PathStrokeType (separatorArea.getWidth(), juce::PathStrokeType::curved,
                                                   juce::PathStrokeType::rounded));

    updateLink.setColour (juce::HyperlinkButton::textColourId, textColour);
    bugReportLink.setColour (juce::HyperlinkButton::textColourId, textColour);
}

void VHLogo::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();
    const auto proportion = [] (int length, float ratio)
    { return static_cast<int> (static_cast<float> (length) / ratio); };

    const auto linkRowHeight = juce::jmin (height, proportion (height, linkRowRatio));
    const auto linkRowY = height - linkRowHeight;
    const auto leftWidth = juce::jmin (width, proportion (width, leftLinkRatio));
    const juce::Rectangle<int> leftLinkArea { 0, linkRowY, leftWidth, linkRowHeight };

    const auto gap = juce::jmin (width - leftWidth, proportion (width - leftWidth, gapRatio));
    const juce::Rectangle<int> rightLinkArea { leftWidth + gap, linkRowY, width - leftWidth - gap, linkRowHeight };

    const auto separatorInset = proportion (linkRowHeight, separatorInsetRatio);
    separatorArea = juce::Rectangle<int> (leftWidth, linkRowY + separatorInset, gap,
                                          juce::jmax (0, linkRowHeight - 2 * separatorInset))
                        .toFloat();

    // The emblem fills the area above the link row, less its insets.
    const juce::Rectangle<float> emblemRow (static_cast<float> (width), static_cast<float> (linkRowY));
    logoArea =
        emblemRow.reduced (emblemRow.getWidth() / logoInsetRatios[0], emblemRow.getHeight() / logoInsetRatios[1]);
    logoLink.setBounds (logoArea.toNearestInt());

    const auto font = linkFont.withHeight (static_cast<float> (linkRowHeight) / linkFontRatio);
    updateLink.setFont (font, false, juce::Justification::centred);
    bugReportLink.setFont (font, false, juce::Justification::centred);
    updateLink.setBounds (leftLinkArea);
    bugReportLink.setBounds (rightLinkArea);
}
} // namespace VH
