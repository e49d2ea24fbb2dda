// Draws the widget model through Dear ImGui and turns mouse clicks on its buttons into widget clicks.
#pragma once
#include <vector>

#include "backends/desktop/widget_canvas.h"
#include "platform/core/weak_ref.h"

namespace hero_city {

class Button;
class SceneObject;
class World;
class WidgetInput;

/// Needs a current ImGui frame (between NewFrame and Render). Main thread only.
class WidgetPainter {
public:
    /// Draws every placed widget (one with a ScreenRect) of the active objects, each over its parent
    /// and its earlier siblings and each root over the roots made before it, on a `width` by `height` pixel
    /// screen. Widgets a player cannot see are left out: inactive objects, a control group's zero opacity, a
    /// hidden panel's children. A mouse press and release on the same button, the topmost widget under the
    /// mouse, is handed to `clicks`, which delivers it at the next input step; a widget lying over a button
    /// (a dialogue's backdrop) keeps it from being clicked, as it keeps a finger from it on a phone.
    void paint(World& world, WidgetInput& clicks, int width, int height);
    /// Whether a widget seen in the last `paint` that catches touches (a button, a picture, a dialogue's
    /// backdrop) lies at `x`, `y`, window pixels from the top-left: a press there is the widgets', as a
    /// finger's is on a phone, never a control's drawn under them.
    bool catches_touches_at(float x, float y) const;

private:
    /// A widget seen this frame, in drawing order.
    struct Placed {
        SceneObject* object = nullptr;
        PixelRect rect;
        float opacity = 1.0f;
        bool catches_touches = false;
    };

    void gather(World& world, int width, int height);
    /// `object` and, while it is active, everything under it.
    void gather(SceneObject& object, int width, int height);
    /// The topmost touch-catching widget under the mouse; nullptr when there is none.
    const Placed* topmost_under_mouse() const;
    /// Tells ImGui, and through it the window, that the mouse is on a button at `button`.
    static void claim_mouse(const PixelRect& button);
    void handle_mouse(Button* hovered, WidgetInput& clicks);
    void draw(WidgetCanvas& canvas, const Placed& widget, const Button* hovered, double now);
    /// Seconds since `object` began showing, for the coin animation.
    float shown_for(SceneObject& object, double now);

    std::vector<Placed> placed_;

    std::vector<SceneObject*> objects_;  // the world's, kept so a frame makes no list
    FittedText fitted_;
    WeakRef<Button> pressed_;  // the button the held mouse button went down on
    struct Showing {
        WeakRef<SceneObject> object;
        double since = 0.0;
        bool seen = false;
    };
    std::vector<Showing> showing_;
};

}  // namespace hero_city
