/*
 * Checks the VHLogo component by rendering it to images. The fixture builds a 300 by 100 logo on a
 * two-theme list whose text and accent colours swap, then finds its three hyperlink children by
 * component ID. The tests check the links' bounds, colours, texts and URLs, the pixels of the
 * separator and the emblem, and that a zero-sized logo paints nothing. The last tests check that
 * Fonts::daysOne gives a font at each requested height. They also check that an EmbeddedFont built
 * from a system TrueType file reaches the logo's link row and the custom theme editor's label,
 * while the emblem pixels stay the same.
 */
#include "support/Rendering.h"
#include "ui/Fonts.h"

#include <gtest/gtest.h>

namespace
{
// Two opaque colours that differ, so an exact pixel comparison can tell which of them a part was
// drawn in.
const juce::Colour textColour { 0xff0000ff }, accentColour { 0xffff0000 };

/** Two themes that swap the text and accent colours. */
VH::ThemeList swappingThemes()
{
    // Only the second and fourth colour slots vary between the two themes; the first and third get
    // fixed greys, so a colour swap in the image can only come from text or accent.
    const auto theme = [] (const char* name, juce::Colour text, juce::Colour accent) {
        return VH::Theme { name, { juce::Colour (0xff808080), text, juce::Colour (0xff404040), accent } };
    };

    return VH::ThemeList (
        { theme ("Blue on red", textColour, accentColour), theme ("Red on blue", accentColour, textColour) });
}

class Logo : public ::testing::Test
{
protected:
    Logo() { logo.setSize (300, 100); }

    // Looks a child up by its component ID and treats it as a hyperlink button; the tests rely on
    // the logo creating children with these three IDs.
    juce::HyperlinkButton& link (const char* id)
    {
        return *dynamic_cast<juce::HyperlinkButton*> (logo.findChildWithID (id));
    }

    juce::HyperlinkButton& updateLink() { return link ("Update"); }
    juce::HyperlinkButton& bugReportLink() { return link ("BugReport"); }
    juce::HyperlinkButton& logoLink() { return link ("Site"); }

    // Declared before logo, so it is built first; selecting a theme on it later changes the next
    // render, as the second test shows.
    VH::ThemeList themes = swappingThemes();
    VH::VHLogo logo { themes, VH::Web::versionCheckPage ("Plugin-Brevane", "1.1.0"), Fonts::daysOne (20.0f) };
};

TEST_F (Logo, LayoutOfA300By100Logo)
{
    // At 300 by 100 the links share the bottom 23 rows (y 77 to 99): update takes x 0 to 116, a
    // 4-pixel gap at 117 to 120 holds the separator, and the bug report link takes the remaining
    // 179 columns, while the site link covers the emblem area above.
    EXPECT_EQ (updateLink().getBounds(), juce::Rectangle<int> (0, 77, 117, 23));
    EXPECT_EQ (bugReportLink().getBounds(), juce::Rectangle<int> (121, 77, 179, 23));
    EXPECT_EQ (logoLink().getBounds(), juce::Rectangle<int> (17, 17, 267, 43));

    const auto image = Rendering::render (logo);

    // The separator fills (117, 79, 4, 19) in the text colour.
    for (int y : { 80, 88, 96 })
        for (int x : { 117, 118, 119, 120 })
            EXPECT_EQ (image.getPixelAt (x, y), textColour) << x << ", " << y;
    // Columns 122 and 115 lie just inside the neighbouring links, so the separator's colour must
    // not spill past its 4-pixel width.
    EXPECT_NE (image.getPixelAt (122, 88), textColour);
    EXPECT_NE (image.getPixelAt (115, 88), textColour);

    // The emblem keeps its 125.6 : 34.5 proportions: in (16.667, 17.111, 266.667, 42.778) it is limited by the
    // height, 155.73 wide and centred. Its ends taper to points, so they are allowed a little more.
    const auto emblem =
        Rendering::boundsOf (image, [] (juce::Colour c) { return c.getAlpha() > 0; }, { 0, 0, 300, 77 });
    // Worked: 42.778 * 125.6 / 34.5 = 155.73 wide, centred on x 150, so the emblem spans about
    // 72.1 to 227.9; the 3-pixel tolerance covers tips that may not reach the exact edge with
    // visible alpha.
    EXPECT_NEAR (emblem.getX(), 150.0 - 155.73 / 2.0, 3.0);
    EXPECT_NEAR (emblem.getRight(), 150.0 + 155.73 / 2.0, 3.0);
    EXPECT_NEAR (emblem.getY(), 17.111, 1.0);
    EXPECT_NEAR (emblem.getBottom(), 17.111 + 42.778, 1.0);
}

TEST_F (Logo, TheWaveSeparatorAndLinksTakeTheTextColourTheRestTheAccent)
{
    // Each theme is checked in turn; because the two themes swap colours, a part hard-wired to one
    // colour would pass in one pass and fail in the other.
    for (auto index : { 0, 1 })
    {
        themes.select (index);
        const auto& theme = themes.getCurrentTheme().colours;
        const auto image = Rendering::render (logo);

        // True when at least one pixel above the link row matches the colour exactly, so
        // antialiased edges alone would not count.
        const auto inEmblem = [&] (juce::Colour colour) {
            return ! Rendering::boundsOf (image, [&] (juce::Colour c) { return c == colour; }, { 0, 0, 300, 77 })
                         .isEmpty();
        };
        EXPECT_TRUE (inEmblem (theme.text)) << index;
        EXPECT_TRUE (inEmblem (theme.accent)) << index;

        EXPECT_EQ (updateLink().findColour (juce::HyperlinkButton::textColourId), theme.text) << index;
        EXPECT_EQ (bugReportLink().findColour (juce::HyperlinkButton::textColourId), theme.text) << index;
        // The stored colour alone is not enough: some pixel inside the update link's bounds must
        // also be drawn in exactly the text colour.
        EXPECT_TRUE (! Rendering::boundsOf (
                           image, [&] (juce::Colour c) { return c == theme.text; }, updateLink().getBounds())
                           .isEmpty())
            << index;
    }
}

TEST_F (Logo, TheLinksOpenTheVendorsPages)
{
    EXPECT_EQ (updateLink().getButtonText(), "Update");
    EXPECT_EQ (bugReportLink().getButtonText(), "Bug Report");
    // The site link carries no text; it is the clickable area over the emblem.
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
    // The logo is shown inside a parent and then given zero size, so rendering the parent catches
    // any ink the logo paints, wherever it lands.
    juce::Component parent;
    parent.setSize (300, 100);
    parent.addAndMakeVisible (logo);
    logo.setBounds (10, 10, 0, 0);

    EXPECT_TRUE (Rendering::inkBounds (Rendering::render (parent)).isEmpty());
    // Detaches the fixture's logo, which outlives this local parent.
    parent.removeChildComponent (&logo);
}

TEST (DaysOneFont, EachCallGivesAFontOfItsOwnAtTheAskedHeight)
{
    const auto first = Fonts::daysOne (20.0f);
    const auto second = Fonts::daysOne (30.0f);

    EXPECT_FLOAT_EQ (first.getHeight(), 20.0f);
    EXPECT_FLOAT_EQ (second.getHeight(), 30.0f);
    EXPECT_EQ (first.getTypefaceName(), "Days One");
    EXPECT_EQ (second.getTypefaceName(), "Days One");

    // Fitted text is never squeezed sideways once the font is in use.
    EXPECT_FLOAT_EQ (juce::Font::getDefaultMinimumHorizontalScaleFactor(), 1.0f);
}

/** A TrueType file of the system's fonts, to stand for another product's embedded font. */
juce::File anotherFontFile()
{
    // Searches recursively and sorts the results so every run picks the same file; with no match
    // it returns an empty File, whose load then fails the ASSERT in the test below.
    auto files = juce::File ("/usr/share/fonts").findChildFiles (juce::File::findFiles, true, "*.ttf");
    files.sort();
    return files.isEmpty() ? juce::File() : files.getFirst();
}

juce::Image drawText (const juce::Font& font)
{
    // Draws the word centred in black on a 300 by 60 image, so two fonts can be compared pixel by
    // pixel.
    return Rendering::render (300, 60,
                              [&] (juce::Graphics& g)
                              {
                                  g.setFont (font);
                                  g.setColour (juce::Colours::black);
                                  g.drawText ("Brevane", juce::Rectangle<float> (0.0f, 0.0f, 300.0f, 60.0f),
                                              juce::Justification::centred, false);
                              });
}

TEST (EmbeddedFont, AnotherFontFileGivesAnotherFontThatTheModulesPiecesWriteIn)
{
    const auto file = anotherFontFile();
    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes)) << "no TrueType font under /usr/share/fonts";

    const VH::EmbeddedFont other (bytes.getData(), bytes.getSize());
    const auto otherFont = other.withHeight (30.0f);

    EXPECT_FLOAT_EQ (otherFont.getHeight(), 30.0f);
    EXPECT_NE (otherFont.getTypefaceName(), "Days One") << file.getFullPathName();
    // More than 100 differing pixels shows that the other font really draws different glyphs, not
    // just that it reports a different name.
    EXPECT_GT (Rendering::countDifferences (drawText (otherFont), drawText (Fonts::daysOne (30.0f))), 100);

    // The logo writes its links in the font it is given: only the link row differs.
    const auto themes = swappingThemes();
    const auto renderLogo = [&themes] (const juce::Font& font)
    {
        VH::VHLogo logo (themes, juce::URL (VH::Web::site), font);
        logo.setSize (300, 100);
        return Rendering::render (logo);
    };

    const auto otherLogo = renderLogo (otherFont);
    const auto daysOneLogo = renderLogo (Fonts::daysOne (30.0f));
    // Rows 0 to 76 hold only the emblem, which must match pixel for pixel between the two fonts;
    // the whole images must still differ by more than 20 pixels, all of them in the link row.
    EXPECT_EQ (Rendering::countDifferences (otherLogo.getClippedImage ({ 0, 0, 300, 77 }),
                                            daysOneLogo.getClippedImage ({ 0, 0, 300, 77 })),
               0);
    EXPECT_GT (Rendering::countDifferences (otherLogo, daysOneLogo), 20);

    // So does the custom theme editor, at the height its rows lay out.
    VH::CustomThemeMenu menu (
        themes, 40.0f, 75.0f, other.withHeight (20.0f), [] (const VH::ThemeColours&) {}, true);
    menu.setBounds (0, 0, 400, 701);
    const auto* code = dynamic_cast<juce::Label*> (menu.findChildWithID ("Bg")->findChildWithID ("Code"));
    ASSERT_NE (code, nullptr);
    EXPECT_EQ (code->getFont().getTypefaceName(), otherFont.getTypefaceName());
    EXPECT_GT (code->getFont().getHeight(), 0.0f);
}
} // namespace
