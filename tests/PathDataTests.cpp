/*
 * Checks the path data compiled into the PathDatas module against the PathArt code that draws the
 * same shapes. Each named shape must be non-empty with a set number of sub-paths, and the emblem's
 * wave must share the whole emblem's bounds. Every element of every compiled path must match the
 * artwork's element type and points within 1e-4. loaded builds all compiled paths into a map on
 * each call and reports a test failure for an unknown name.
 */
#include "PathArt/PathArt.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// Counts startNewSubPath elements, one per separate outline.
int countSubPaths (const juce::Path& path)
{
    int count = 0;
    for (juce::Path::Iterator it (path); it.next();)
        count += it.elementType == juce::Path::Iterator::startNewSubPath ? 1 : 0;
    return count;
}

juce::Path loaded (const juce::String& name)
{
    using namespace VH::PathDatas;
    const std::map<juce::String, juce::Path> compiled {
        { "settingsButton", makePath (settingsButton) },
        { "cloud", makePath (cloud) },
        { "reset", makePath (reset) },
        { "arrows", makePath (arrows) },
        { "menuArrow", makePath (menuArrow) },
        { "emblem", makePath (emblem) },
        { "emblemWave", makePath (emblemWave) },
    };

    // An artwork shape with no compiled entry fails the calling test here and yields an empty
    // path.
    if (const auto found = compiled.find (name); found != compiled.end())
        return found->second;

    ADD_FAILURE() << "no path data named " << name;
    return {};
}

TEST (PathData, EachShapeHasItsParts)
{
    struct Case
    {
        const char* name;
        int subPaths;
    };

    const Case cases[] = { { "settingsButton", 2 }, { "cloud", 1 },  { "reset", 1 },     { "arrows", 2 },
                           { "menuArrow", 1 },      { "emblem", 3 }, { "emblemWave", 1 } };

    for (const auto& c : cases)
    {
        const auto path = loaded (c.name);
        EXPECT_FALSE (path.getBounds().isEmpty()) << c.name;
        EXPECT_EQ (countSubPaths (path), c.subPaths) << c.name;
    }
}

TEST (PathData, TheWaveHasExactlyTheBoundsOfTheWholeEmblem)
{
    const auto whole = loaded ("emblem").getBounds();
    const auto wave = loaded ("emblemWave").getBounds();

    EXPECT_NEAR (whole.getX(), 0.0f, 1.0e-3);
    EXPECT_NEAR (whole.getY(), 0.0f, 1.0e-3);
    // The emblem sits at the origin, 125.6 by 34.5 units.
    EXPECT_NEAR (whole.getWidth(), 125.6f, 1.0e-3);
    EXPECT_NEAR (whole.getHeight(), 34.5f, 1.0e-3);

    EXPECT_NEAR (wave.getX(), whole.getX(), 1.0e-4);
    EXPECT_NEAR (wave.getY(), whole.getY(), 1.0e-4);
    EXPECT_NEAR (wave.getRight(), whole.getRight(), 1.0e-4);
    EXPECT_NEAR (wave.getBottom(), whole.getBottom(), 1.0e-4);
}

// The data compiled into the module must be what the artwork code draws: regenerate it after changing the art.
TEST (PathData, TheCompiledDataMatchesTheArtwork)
{
    for (const auto& [name, artwork] : PathArt::allPaths())
    {
        const auto data = loaded (name);
        EXPECT_EQ (data.isUsingNonZeroWinding(), artwork.isUsingNonZeroWinding()) << name;

        juce::Path::Iterator fromData (data), fromArtwork (artwork);
        int elements = 0;

        // Advances the data's iterator in step with the artwork's; ASSERT stops at the first type
        // mismatch, since later elements would no longer line up.
        while (fromArtwork.next())
        {
            ASSERT_TRUE (fromData.next()) << name << " ends early";
            ASSERT_EQ (fromData.elementType, fromArtwork.elementType) << name << " element " << elements;
            for (auto [a, b] : { std::pair { fromData.x1, fromArtwork.x1 }, std::pair { fromData.y1, fromArtwork.y1 },
                                 std::pair { fromData.x2, fromArtwork.x2 }, std::pair { fromData.y2, fromArtwork.y2 },
                                 std::pair { fromData.x3, fromArtwork.x3 }, std::pair { fromData.y3, fromArtwork.y3 } })
                EXPECT_NEAR (a, b, 1.0e-4) << name << " element " << elements;
            ++elements;
        }

        // Checked after the loop so extra trailing elements in the data also fail.
        EXPECT_FALSE (fromData.next()) << name << " has more elements than the artwork";
    }
}
} // namespace
