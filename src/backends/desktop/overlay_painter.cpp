/*
 * Draws the minimap and touch controls in one pass and the ads in another, and offers each press
 * to the ads, the widgets and the touch controls in turn. What is painted last is asked first, so
 * a press goes to what the player sees on top.
 */
#include "backends/desktop/overlay_painter.h"

#include <imgui.h>

#include "backends/desktop/widget_painter.h"
#include "platform/core/process_context.h"
#include "platform/core/world.h"
#include "platform/services/device.h"

namespace hero_city {

void OverlayPainter::paint_controls(const World& world, int width, int height) {
    minimap_.paint(world, width, height);
    touch_controls_.paint(world, width, height);
}

void OverlayPainter::paint_ads(const World& world, int width, int height) {
    ads_.paint(world.context().device().screen_dpi(), width, height);
}

bool OverlayPainter::pointer(const World& world, const PointerEvent& event, const WidgetPainter& widgets) {
    OverlayPresses& presses = presses_ != nullptr ? *presses_ : at_once_;
    if (event.kind == PointerEvent::Kind::Down) {
        ad_holds_pointer_ = ads_.press(event.x, event.y, presses);
        if (ad_holds_pointer_) return true;
        // A widget lies over the touch controls: the press is the widget's.
        if (ImGui::GetCurrentContext() != nullptr && ImGui::IsAnyItemHovered()) return false;
        if (widgets.catches_touches_at(event.x, event.y)) return false;
    } else if (ad_holds_pointer_) {
        // The lift ends the hold but still counts as taken, so the touch controls get no end of a
        // press they never got.
        if (event.kind == PointerEvent::Kind::Up) ad_holds_pointer_ = false;
        return true;
    }
    return touch_controls_.pointer(world, event, presses);
}

}  // namespace hero_city
