// The shapes widgets are drawn with, over an ImGui draw list, in screen pixels from the top-left.
#pragma once
#include <imgui.h>

#include <string>
#include <string_view>

#include "backends/desktop/fitted_text.h"
#include "backends/desktop/picture_look.h"
#include "platform/ui/color.h"

namespace hero_city {

struct ScreenArea;

/// A rectangle in pixels from the top-left corner of the window.
struct PixelRect {
    ImVec2 min;
    ImVec2 max;

    /// `area` (fractions from the bottom-left) on a `width` by `height` pixel screen.
    static PixelRect of(const ScreenArea& area, int width, int height);
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    ImVec2 centre() const { return ImVec2((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f); }
};

/// Draws into one draw list; every shape multiplies its alpha by `opacity` (the widget's control
/// groups). Nothing drawn leaves the window, and text never leaves its own rectangle.
class WidgetCanvas {
public:
    /// `fitting` lays every text out; it is kept by the caller from frame to frame for its room.
    WidgetCanvas(ImDrawList& draw, FittedText& fitting, int screen_width, int screen_height);

    /// `look` in `rect`, tinted by `tint`; `fill` (0..1) is how much of a bar or ring is filled.
    void picture(const PictureLook& look, Color tint, float fill, const PixelRect& rect, float opacity);
    /// `text` centred in `rect` in `color`, as large as the rectangle suits and smaller when it would
    /// not fit; what does not fit even at the smallest size is cut at the rectangle. When `text` is the
    /// start of a longer `whole` (a text being typed), it is drawn where it lies in `whole` laid out.
    void text(const std::string& text, Color color, const PixelRect& rect, float opacity,
              std::string_view whole = {});
    /// A button's face: coloured when it can be pressed (lighter under the mouse, darker held), grey
    /// and faint when it cannot.
    void button_face(const PixelRect& rect, bool pressable, bool hovered, bool held, float opacity);
    /// A slider's track and its filled part up to `value` (0..1).
    void slider(const PixelRect& rect, float value, float opacity);
    /// The coin animation `age` seconds after it showed: the coin rises and grows.
    void rising_coin(const PixelRect& rect, float age, float opacity);

private:
    void backdrop(Color color, float opacity);
    void ring(const PixelRect& rect, float fill, ImU32 color);
    void padlock(const PixelRect& rect, ImU32 color);
    void loudspeaker(const PixelRect& rect, ImU32 color, bool on);
    void crosshair(const PixelRect& rect, ImU32 color);
    void coin(ImVec2 centre, float radius, float opacity);
    void emblem(const PixelRect& rect, ImU32 color, float opacity);

    ImDrawList& draw_;
    FittedText& fitted_;
    float screen_width_;
    float screen_height_;
};

}  // namespace hero_city
