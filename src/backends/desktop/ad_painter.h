// Draws the simulated ad network's ads as labelled placeholder boxes where the network puts them,
// and lets the mouse close a full-screen ad as a person would.
#pragma once
#include "backends/desktop/overlay_presses.h"
#include "backends/desktop/pixel_box.h"

namespace hero_city {

/// Reads the current process's ads SDK; draws nothing unless it is the simulated network. Needs a
/// current ImGui frame to paint. Main thread only.
class AdPainter {
public:
    /// Draws over everything else every ad on screen: banners (and medium rectangles) as boxes of
    /// their size in pixels, a full-screen ad over the whole window with its close button. The labels
    /// give the size in the SDK's units on a screen of `screen_dpi`.
    void paint(float screen_dpi, int width, int height);
    /// A left press at window pixel (`x`, `y`). A full-screen ad on screen takes every press; one on its
    /// close button closes it through `presses` (before its end: no reward). A press on a banner is
    /// taken and does nothing. False when no ad is there.
    bool press(float x, float y, OverlayPresses& presses);

    /// Boxes drawn by the last `paint`.
    int boxes_drawn() const { return boxes_drawn_; }
    /// The close button of a full-screen ad on a `width` by `height` window: the top-right corner.
    static PixelBox close_button(int width, int height);

private:
    int boxes_drawn_ = 0;
    int width_ = 0;  // the window as last painted, which the mouse's presses fall on
    int height_ = 0;
};

}  // namespace hero_city
