#pragma once

namespace VH
{
/** A veil over its whole parent with a rounded panel in the middle, filled with the current theme's background and
    outlined in its dimmed colour; a click beside the panel closes it. */
class OverlayPanel : public juce::Component
{
public:
    explicit OverlayPanel (const ThemeList& themes);

    /** Shows the overlay and lets it take clicks. */
    void show();
    /** Hides the overlay and lets clicks through to what lies under it. */
    void hide();

    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The centred panel, in the overlay's coordinates. */
    juce::Rectangle<int> getPanelBounds() const { return panelBounds; }

    float cornerRadius = 0.0f;
    float outlineThickness = 0.0f;
    /** The margins around the panel are the overlay's width and height divided by these. */
    float widthDivisor = 21.0f;
    float heightDivisor = 4.0f;

protected:
    juce::Rectangle<int> panelBounds;

private:
    const ThemeList& themes;
};
} // namespace VH
