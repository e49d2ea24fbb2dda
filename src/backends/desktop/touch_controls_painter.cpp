/*
 * Turns the sticks and buttons of a World into background shapes, and mouse events into presses on
 * those same components. Painting stores the window size and the pointer code converts positions
 * with it, so a paint has to come before the first event. A press is remembered as a weak
 * reference to one stick or one button, and later moves and the lift act on that reference until
 * it is let go.
 */
#include "backends/desktop/touch_controls_painter.h"

#include <imgui.h>

#include <algorithm>

#include "backends/desktop/pixel_box.h"
#include "kits/input/touch_button.h"
#include "kits/input/touch_stick.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/control_group.h"

namespace hero_city {

namespace {

const ImVec4 kIdle{0.85f, 0.85f, 0.9f, 0.35f};
const ImVec4 kHeld{1.0f, 0.85f, 0.2f, 0.8f};
const ImVec4 kRim{1.0f, 1.0f, 1.0f, 0.7f};
const ImVec4 kText{1.0f, 1.0f, 1.0f, 0.95f};
/// The knob's radius as a share of its stick's.
constexpr float kKnobShare = 0.4f;
constexpr float kCornerRounding = 8.0f;

// Opacity scales the alpha alone, and the clamp keeps it from making a control stronger than its
// own colour: kIdle at opacity 0.6 gets alpha 0.35 * 0.6 = 0.21.
ImU32 colour(ImVec4 c, float opacity) {
    c.w *= std::clamp(opacity, 0.0f, 1.0f);
    return ImGui::ColorConvertFloat4ToU32(c);
}

/// Middle and radius of `stick` in window pixels.
struct PixelDisc {
    ImVec2 middle;
    float radius = 0.0f;
};

// The radius is a share of the height alone, so the disc stays round on a window of any shape. On
// 800 by 400 pixels, a place of (0.25, 0.25) with radius 0.1 gives the middle (200, 300) and 40
// pixels.
PixelDisc disc_of(const TouchStick& stick, int width, int height) {
    const auto h = static_cast<float>(height);
    return PixelDisc{ImVec2(stick.place.x * static_cast<float>(width), (1.0f - stick.place.y) * h),
                     stick.radius * h};
}

/// A press on `control` stops there: it is seen, and no group above lets touches through it. One that
/// is not interactable still stops the press, and holds nothing.
bool stops_presses(const Component& control) {
    return seen_opacity(control.object()) > 0.0f && groups_catch_touches(control.object());
}

}  // namespace

void TouchControlsPainter::paint(const World& world, int width, int height) {
    controls_drawn_ = 0;
    width_ = width;
    height_ = height;
    ImDrawList& draw = *ImGui::GetBackgroundDrawList();
    world.for_each_object_of_type<TouchStick>([&](const TouchStick& stick) {
        const float opacity = seen_opacity(stick.object());
        const PixelDisc disc = disc_of(stick, width, height);
        // Written as a negated comparison so that a radius that is not a number is skipped too;
        // `radius <= 0` would let it through.
        if (opacity <= 0.0f || !(disc.radius > 0.0f)) return;
        ++controls_drawn_;
        const bool held = stick.pressed();
        draw.AddCircleFilled(disc.middle, disc.radius, colour(kIdle, opacity * 0.6f), 40);
        draw.AddCircle(disc.middle, disc.radius, colour(kRim, opacity), 40, 2.0f);
        // Up on the stick is up on the screen, where pixels count down.
        const ImVec2 knob(disc.middle.x + stick.offset().x * disc.radius,
                          disc.middle.y - stick.offset().y * disc.radius);
        draw.AddCircleFilled(knob, disc.radius * kKnobShare, colour(held ? kHeld : kIdle, opacity), 24);
    });
    world.for_each_object_of_type<TouchButton>([&](const TouchButton& button) {
        const float opacity = seen_opacity(button.object());
        if (opacity <= 0.0f) return;
        ++controls_drawn_;
        const PixelBox box = pixel_box(button.place, button.size, width, height);
        const ImVec2 min(box.left, box.top);
        const ImVec2 max(box.right, box.bottom);
        draw.AddRectFilled(min, max, colour(button.pressed() ? kHeld : kIdle, opacity), kCornerRounding);
        draw.AddRect(min, max, colour(kRim, opacity), kCornerRounding, 0, 2.0f);
        const ImVec2 text = ImGui::CalcTextSize(button.label.c_str());
        draw.AddText(ImVec2(box.middle_x() - text.x * 0.5f, box.middle_y() - text.y * 0.5f),
                     colour(kText, opacity), button.label.c_str());
    });
}

bool TouchControlsPainter::pointer(const World& world, const PointerEvent& event) {
    const ActionAxes at = screen_fractions(event.x, event.y, width_, height_);
    switch (event.kind) {
        case PointerEvent::Kind::Down: {
            // A second press without a lift between them first releases the earlier control, so no
            // more than one is held at a time.
            let_go();
            for (TouchStick* stick : world.find_objects_of_type<TouchStick>()) {
                if (!stops_presses(*stick) || !stick->covers(at)) continue;
                // The press is used up even when the stick refuses it: nothing is held then, but
                // neither a button underneath nor the game gets the press. Sticks are asked before
                // buttons, so a stick wins where the two overlap.
                if (stick->press(at)) held_stick_ = stick;
                return true;
            }
            for (TouchButton* button : world.find_objects_of_type<TouchButton>()) {
                if (!stops_presses(*button) || !button->covers(at)) continue;
                button->press();
                // press() reports nothing here, so the button's state afterwards tells whether it
                // took the press.
                if (button->pressed()) held_button_ = button;
                return true;
            }
            return false;
        }
        case PointerEvent::Kind::Move:
            if (TouchStick* stick = held_stick_.get()) stick->slide(at);
            return !held_stick_.is_none() || !held_button_.is_none();
        case PointerEvent::Kind::Up: {
            // Read before let_go(), which empties both references.
            const bool held = !held_stick_.is_none() || !held_button_.is_none();
            let_go();
            return held;
        }
    }
    return false;
}

// Works with nothing held, and with a control that has gone since it was pressed: get() then gives
// null and only the references are cleared.
void TouchControlsPainter::let_go() {
    if (TouchStick* stick = held_stick_.get()) stick->lift();
    if (TouchButton* button = held_button_.get()) button->release();
    held_stick_.reset();
    held_button_.reset();
}

}  // namespace hero_city
