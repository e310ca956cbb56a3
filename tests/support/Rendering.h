#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Drawing into images and reading what was drawn. */
namespace Rendering
{
/** A transparent image of the given size, painted by `paint`. */
inline juce::Image render (int width, int height, const std::function<void (juce::Graphics&)>& paint)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    paint (g);
    return image;
}

/** A component and its children as they would appear on screen. */
inline juce::Image render (juce::Component& component)
{
    return render (component.getWidth(), component.getHeight(),
                   [&] (juce::Graphics& g) { component.paintEntireComponent (g, false); });
}

/** Whether two colours match, allowing for rounding in the renderer. */
inline bool near (juce::Colour a, juce::Colour b, int tolerance = 6)
{
    return std::abs (a.getAlpha() - b.getAlpha()) <= tolerance && std::abs (a.getRed() - b.getRed()) <= tolerance
           && std::abs (a.getGreen() - b.getGreen()) <= tolerance && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

/** The smallest rectangle holding every pixel of `region` for which `matches` holds (empty if none). */
inline juce::Rectangle<int>
    boundsOf (const juce::Image& image, const std::function<bool (juce::Colour)>& matches, juce::Rectangle<int> region)
{
    region = region.getIntersection (image.getBounds());
    int left = region.getRight(), top = region.getBottom(), right = region.getX(), bottom = region.getY();

    for (int y = region.getY(); y < region.getBottom(); ++y)
        for (int x = region.getX(); x < region.getRight(); ++x)
            if (matches (image.getPixelAt (x, y)))
            {
                left = std::min (left, x);
                top = std::min (top, y);
                right = std::max (right, x + 1);
                bottom = std::max (bottom, y + 1);
            }

    return right > left ? juce::Rectangle<int> (left, top, right - left, bottom - top) : juce::Rectangle<int>();
}

/** The pixels at least half covered: on a transparent image, those at least half opaque. */
inline juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Rectangle<int> region)
{
    return boundsOf (
        image, [] (juce::Colour c) { return c.getAlpha() >= 128; }, region);
}

inline juce::Rectangle<int> inkBounds (const juce::Image& image) { return inkBounds (image, image.getBounds()); }

/** How many pixels differ between two images of the same size. */
inline int countDifferences (const juce::Image& a, const juce::Image& b)
{
    int differences = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            differences += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;

    return differences;
}

/** Writes the image as a PNG file, replacing any file of that name. Returns whether the file was written. */
inline bool writePng (const juce::Image& image, const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    file.deleteFile();

    juce::FileOutputStream stream (file);
    return stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream);
}

// Only the tests name a folder for their pictures; the tools that draw the guide's pictures choose their own.
#ifdef BREVANE_RENDER_DIR
/** Writes the image as a PNG under the build folder, for a person to look at; `name` may hold a sub-folder.
    Returns whether the file was written. */
inline bool savePng (const juce::Image& image, const juce::String& name)
{
    return writePng (image, juce::File (BREVANE_RENDER_DIR).getChildFile (name + ".png"));
}
#endif
} // namespace Rendering
