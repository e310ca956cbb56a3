#include "support/Rendering.h"

#include <gtest/gtest.h>

namespace
{
const juce::Colour textColour { 0xff0000ff }, accentColour { 0xffff0000 };

class Logo : public ::testing::Test
{
protected:
    Logo()
    {
        logo.textColour = textColour;
        logo.accentColour = accentColour;
        logo.setSize (300, 100);
    }

    juce::HyperlinkButton& link (int index)
    {
        return *dynamic_cast<juce::HyperlinkButton*> (logo.getChildComponent (index));
    }

    juce::HyperlinkButton& updateLink() { return link (0); }
    juce::HyperlinkButton& bugReportLink() { return link (1); }
    juce::HyperlinkButton& logoLink() { return link (2); }

    VH::VHLogo logo { VH::Web::versionCheckPage ("Plugin-Brevane", "1.1.0") };
};

TEST_F (Logo, LayoutOfA300By100Logo)
{
    EXPECT_EQ (updateLink().getBounds(), juce::Rectangle<int> (0, 77, 117, 23));
    EXPECT_EQ (bugReportLink().getBounds(), juce::Rectangle<int> (121, 77, 179, 23));
    EXPECT_EQ (logoLink().getBounds(), juce::Rectangle<int> (17, 17, 267, 43));

    const auto image = Rendering::render (logo);

    // The separator fills (117, 79, 4, 19) in the text colour.
    for (int y : { 80, 88, 96 })
        for (int x : { 117, 118, 119, 120 })
            EXPECT_EQ (image.getPixelAt (x, y), textColour) << x << ", " << y;
    EXPECT_NE (image.getPixelAt (122, 88), textColour);
    EXPECT_NE (image.getPixelAt (115, 88), textColour);

    // The emblem keeps its 125.6 : 34.5 proportions: in (16.667, 17.111, 266.667, 42.778) it is limited by the
    // height, 155.73 wide and centred. Its ends taper to points, so they are allowed a little more.
    const auto emblem =
        Rendering::boundsOf (image, [] (juce::Colour c) { return c.getAlpha() > 0; }, { 0, 0, 300, 77 });
    EXPECT_NEAR (emblem.getX(), 150.0 - 155.73 / 2.0, 3.0);
    EXPECT_NEAR (emblem.getRight(), 150.0 + 155.73 / 2.0, 3.0);
    EXPECT_NEAR (emblem.getY(), 17.111, 1.0);
    EXPECT_NEAR (emblem.getBottom(), 17.111 + 42.778, 1.0);
}

TEST_F (Logo, TheWaveSeparatorAndLinksTakeTheTextColourTheRestTheAccent)
{
    for (const auto& colours : { std::pair { textColour, accentColour }, std::pair { accentColour, textColour } })
    {
        logo.textColour = colours.first;
        logo.accentColour = colours.second;
        const auto image = Rendering::render (logo);

        const auto inEmblem = [&] (juce::Colour colour) {
            return ! Rendering::boundsOf (image, [&] (juce::Colour c) { return c == colour; }, { 0, 0, 300, 77 })
                         .isEmpty();
        };
        EXPECT_TRUE (inEmblem (colours.first));
        EXPECT_TRUE (inEmblem (colours.second));

        EXPECT_EQ (updateLink().findColour (juce::HyperlinkButton::textColourId), colours.first);
        EXPECT_EQ (bugReportLink().findColour (juce::HyperlinkButton::textColourId), colours.first);
        EXPECT_TRUE (! Rendering::boundsOf (
                           image, [&] (juce::Colour c) { return c == colours.first; }, updateLink().getBounds())
                           .isEmpty());
    }
}

TEST_F (Logo, TheLinksOpenTheVendorsPages)
{
    EXPECT_EQ (updateLink().getButtonText(), "Update");
    EXPECT_EQ (bugReportLink().getButtonText(), "Bug Report");
    EXPECT_EQ (logoLink().getButtonText(), "");

    const juce::String site = VH::Web::site;
    EXPECT_TRUE (site.startsWith ("https://"));
    EXPECT_EQ (updateLink().getURL().toString (true),
               site + "/plugin-version-check/?product-tag=Plugin-Brevane&product-version=1.1.0");
    EXPECT_EQ (bugReportLink().getURL().toString (true), site + "/bug-report");
    EXPECT_EQ (logoLink().getURL().toString (true), site);
}

TEST_F (Logo, AnEmptyLogoPaintsNothing)
{
    juce::Component parent;
    parent.setSize (300, 100);
    parent.addAndMakeVisible (logo);
    logo.setBounds (10, 10, 0, 0);

    EXPECT_TRUE (Rendering::inkBounds (Rendering::render (parent)).isEmpty());
    parent.removeChildComponent (&logo);
}

TEST (DaysOneFont, OneSharedFontWhoseHeightFollowsTheLastCall)
{
    const juce::Font copied = VH::getFontDaysOne (20.0f);
    auto& shared = VH::getFontDaysOne (30.0f);

    EXPECT_FLOAT_EQ (copied.getHeight(), 20.0f);
    EXPECT_FLOAT_EQ (shared.getHeight(), 30.0f);
    EXPECT_EQ (&shared, &VH::getFontDaysOne (12.0f));
    EXPECT_EQ (shared.getTypefaceName(), "Days One");

    // Fitted text is never squeezed sideways once the font is in use.
    EXPECT_FLOAT_EQ (juce::Font::getDefaultMinimumHorizontalScaleFactor(), 1.0f);
}
} // namespace
