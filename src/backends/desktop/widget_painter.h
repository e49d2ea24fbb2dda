// Draws the widget model through Dear ImGui and turns mouse clicks on its buttons into widget clicks.
#pragma once

namespace hero_city {

class World;
class WidgetInput;

/// Needs a current ImGui frame (between NewFrame and Render). Main thread only.
class WidgetPainter {
public:
    /// Draws every placed widget (one with a ScreenRect) of the active objects in creation order, so
    /// a panel's children lie over it, on a `width` by `height` pixel screen. A button pressed with
    /// the mouse this frame is handed to `clicks`, which delivers it at the next input step.
    void paint(World& world, WidgetInput& clicks, int width, int height);
    /// Buttons drawn by the last `paint`.
    int buttons_drawn() const { return buttons_drawn_; }

private:
    int buttons_drawn_ = 0;
};

}  // namespace hero_city
