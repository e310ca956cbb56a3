/*
 * Draws one panel per reverb mode into a single PNG, each plotting the energy decay curve with
 * "dream" off and on, then prints a table of decay times for three settings of "size".
 * DecayMeasurement supplies each curve as decibel values indexed by sample at sampleRate, together
 * with its T60. drawPanel fits the time axis to how long the dreaming curve takes to fall to the
 * floor, and maps seconds and decibels onto the plot through xOf and yOf. main keeps the JUCE GUI
 * initialiser alive for the whole run, because fonts, themes and image drawing all need it, and it
 * measures each mode again for the table.
 */
#include "Parameters.h"
#include "support/DecayMeasurement.h"
#include "support/Rendering.h"
#include "ui/Fonts.h"
#include "ui/Themes.h"

#include <iostream>

namespace
{
using DecayMeasurement::DecayCurve;
using DecayMeasurement::renderSeconds;
using DecayMeasurement::sampleRate;

// The bottom of the level axis. Curves are clamped to it and stop being drawn once they reach it.
constexpr float floorDecibels = -60.0f;

/** A round span of seconds that holds the given time. */
double axisSeconds (double seconds)
{
    // Returns the first span at or above the given time, so 3.4 s gives 4 and 0.8 s gives 1.
    // Anything longer than 30 s falls back to the whole render length.
    for (const auto span : { 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0, 12.0, 15.0, 20.0, 25.0, 30.0 })
        if (seconds <= span)
            return span;
    return renderSeconds;
}

// One decimal place, so 2.34 becomes "2.3 s".
juce::String secondsText (double seconds) { return juce::String (seconds, 1) + " s"; }

/** One mode's panel: its name, the two curves, axes and a legend with the decay times. */
void drawPanel (juce::Graphics& g,
                juce::Rectangle<float> area,
                const juce::String& mode,
                const DecayCurve& normal,
                const DecayCurve& dreaming,
                const VH::ThemeColours& colours)
{
    const auto labelFont = VH::Compat::makeDefaultFont().withHeight (13.0f);

    g.setColour (colours.text);
    g.setFont (Fonts::daysOne (22.0f));
    // The title row also carries the "dB" unit label at its left, above the column of level
    // labels.
    auto titleRow = area.removeFromTop (34.0f);
    g.drawText (mode, titleRow, juce::Justification::centred);
    g.setFont (labelFont);
    g.drawText ("dB", titleRow.removeFromLeft (40.0f), juce::Justification::centredRight);

    // The left margin holds the level labels, and the bottom margin holds the time labels and
    // "seconds".
    const auto plot = area.withTrimmedLeft (46.0f).withTrimmedBottom (34.0f).withTrimmedRight (12.0f);
    const auto longestFall = dreaming.secondsUntil (floorDecibels);
    // When secondsUntil gives zero or less, the axis spans the whole render length instead.
    const auto span = axisSeconds (longestFall > 0.0 ? longestFall : renderSeconds);
    const auto xOf = [&] (double seconds)
    { return plot.getX() + static_cast<float> (seconds / span) * plot.getWidth(); };
    // The mapping is linear in decibels: 0 dB sits at the plot's top and -60 dB at its bottom, so
    // -30 dB lands halfway down.
    const auto yOf = [&] (float decibels) { return plot.getY() + decibels / floorDecibels * plot.getHeight(); };

    // Draws a grid line and label every 10 dB from 0 down to -60, seven in all.
    for (int level = 0; level >= static_cast<int> (floorDecibels); level -= 10)
    {
        const auto y = yOf (static_cast<float> (level));
        g.setColour (colours.dimmed);
        g.drawHorizontalLine (juce::roundToInt (y), plot.getX(), plot.getRight());
        g.setColour (colours.text);
        g.drawText (juce::String (level), juce::Rectangle<float> (plot.getX() - 44.0f, y - 8.0f, 38.0f, 16.0f),
                    juce::Justification::centredRight);
    }

    // Tick spacing grows with the span. A 4 s axis gets 0.5 s ticks labelled with one decimal,
    // while a 12 s axis gets 2 s ticks with whole numbers.
    const auto step = span <= 4.0 ? 0.5 : span <= 10.0 ? 1.0 : span <= 20.0 ? 2.0 : 5.0;
    // The small margin keeps the last tick at `span` even when repeated additions of `step`
    // overshoot slightly.
    for (double t = 0.0; t <= span + 1.0e-9; t += step)
    {
        const auto x = xOf (t);
        g.setColour (colours.dimmed);
        g.drawVerticalLine (juce::roundToInt (x), plot.getY(), plot.getBottom());
        g.setColour (colours.text);
        g.drawText (juce::String (t, step < 1.0 ? 1 : 0),
                    juce::Rectangle<float> (x - 20.0f, plot.getBottom() + 3.0f, 40.0f, 14.0f),
                    juce::Justification::centred);
    }
    g.drawText ("seconds", plot.withTop (plot.getBottom() + 17.0f).withHeight (16.0f), juce::Justification::centred);

    const auto drawCurve = [&] (const DecayCurve& curve, juce::Colour colour, bool dashed)
    {
        // One point per pixel column is enough for a curve that only falls.
        juce::Path path;
        const auto columns = static_cast<int> (plot.getWidth());
        for (int column = 0; column <= columns; ++column)
        {
            const auto seconds = span * column / columns;
            // Clamping to the last measured sample means an axis longer than the curve repeats its
            // final level instead of reading past the end.
            const auto index = std::min (curve.decibels.size() - 1, static_cast<size_t> (seconds * sampleRate));
            const auto level = std::max (floorDecibels, curve.decibels[index]);
            const juce::Point<float> point (xOf (seconds), yOf (level));
            if (column == 0)
                path.startNewSubPath (point);
            else
                path.lineTo (point);
            // Stops at the first column that reaches the floor, so the curve does not run along
            // the bottom edge.
            if (level <= floorDecibels)
                break;
        }

        const juce::PathStrokeType stroke (2.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
        g.setColour (colour);
        if (dashed)
        {
            juce::Path dashes;
            const float pattern[] = { 7.0f, 5.0f };
            // Builds filled shapes for 7-pixel dashes with 5-pixel gaps. These are filled rather
            // than stroked.
            stroke.createDashedStroke (dashes, path, pattern, 2);
            g.fillPath (dashes);
        }
        else
        {
            g.strokePath (path, stroke);
        }
    };

    drawCurve (normal, colours.text, false);
    drawCurve (dreaming, colours.accent, true);

    // The legend, top right, where the curves have already fallen.
    auto legend = plot.reduced (8.0f).removeFromTop (40.0f).removeFromRight (160.0f);
    // Paints the legend's backing so that grid lines and curves do not show through its text.
    g.setColour (colours.background);
    g.fillRect (legend.expanded (4.0f, 2.0f));
    const auto legendRow = [&] (juce::Rectangle<float> row, const juce::String& text, juce::Colour colour, bool dashed)
    {
        const auto sample = row.removeFromLeft (26.0f).withSizeKeepingCentre (22.0f, 3.0f);
        g.setColour (colour);
        if (dashed)
        {
            // Two 9-pixel bars with a 4-pixel gap, together 22 pixels wide, stand for the dashed
            // line.
            g.fillRect (sample.withWidth (9.0f));
            g.fillRect (sample.withTrimmedLeft (13.0f));
        }
        else
        {
            g.fillRect (sample);
        }
        g.setColour (colours.text);
        g.drawText (text, row.withTrimmedLeft (4.0f), juce::Justification::centredLeft);
    };
    legendRow (legend.removeFromTop (20.0f), "dream off: T60 " + secondsText (normal.decayTime()), colours.text, false);
    legendRow (legend, "dream on: T60 " + secondsText (dreaming.decayTime()), colours.accent, true);
}
} // namespace

// Draws each mode's energy decay at the default settings, with and without "dream", into a PNG for the user's guide,
// and prints the decay times it measured.
int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: BrevaneDecayPlot <output.png>\n";
        return 1;
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    // Uses the colours of the first theme only.
    const auto colours = Themes::makeThemes().front().colours;
    const auto& modes = reverbModeNames;

    constexpr int panelWidth = 320, height = 300;
    // The image is three panels wide, 960 by 300, with each mode placed at `mode * panelWidth`.
    juce::Image image (juce::Image::RGB, panelWidth * 3, height, true);
    juce::Graphics g (image);
    g.fillAll (colours.background);

    for (int mode = 0; mode < std::ssize (modes); ++mode)
    {
        const auto area = juce::Rectangle<int> (mode * panelWidth, 0, panelWidth, height).toFloat().reduced (6.0f);
        // Each panel measures its mode twice, dream off and on, at the default settings.
        drawPanel (g, area, modes[mode], DecayMeasurement::measure (mode, false),
                   DecayMeasurement::measure (mode, true), colours);
    }

    // The guide's table of decay times: the plot's default size, and the two ends of the "size" knob.
    std::cout << "T60 in seconds      size 0%   size 50%   size 100%\n";
    for (int mode = 0; mode < std::ssize (modes); ++mode)
        for (const auto dream : { false, true })
        {
            // The row label is padded to 20 characters so the three columns line up under the
            // header.
            std::cout << (juce::String (modes[mode]) + (dream ? " with dream" : "")).paddedRight (' ', 20);
            for (const auto size : { 0.0f, 0.5f, 1.0f })
                std::cout
                    << juce::String (DecayMeasurement::measure (mode, dream, size).decayTime(), 1).paddedLeft (' ', 7)
                    << "    ";
            std::cout << "\n";
        }

    // A relative output name is resolved against the working directory.
    const auto output = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    if (! Rendering::writePng (image, output))
    {
        std::cerr << "cannot write " << output.getFullPathName() << "\n";
        return 1;
    }
    return 0;
}
