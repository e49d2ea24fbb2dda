// Touches on an on-screen stick turned into a push of the move stick or a turn of the view.
#include "kits/input/touch_stick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/services/device.h"
#include "platform/ui/control_group.h"

namespace hero_city {

namespace {

/// The most of the radius a dead zone may take: a stick must still push before its rim.
constexpr float kMostDeadZone = 0.95f;
/// Radii past the rim that still count as on it: a touch on the rim line must not depend on how the
/// screen's fractions round.
constexpr float kRimTolerance = 1e-4f;

/// Whether a finger `offset` radii from the middle is on the stick; an offset that is not a number is not.
bool within_rim(ActionAxes offset) { return std::hypot(offset.x, offset.y) <= 1.0f + kRimTolerance; }

}  // namespace

bool TouchStick::press(ActionAxes at) {
    // A stick with no radius has no offset to give; the knob's press says why.
    return press_knob(radius > 0.0f ? offset_at(at) : ActionAxes{});
}

bool TouchStick::press_knob(ActionAxes offset) {
    ActionMap* map = ActionMap::of(world());
    if (map == nullptr) {
        world().log().error("TouchStick on '", object().name(),
                            "' finds no action map; the touch is ignored");
        return false;
    }
    if (!(radius > 0.0f)) {
        world().log().error("TouchStick on '", object().name(), "' has a radius of ", radius,
                            "; the touch is ignored");
        return false;
    }
    if (pressed_ || !active_and_enabled() || !touches_reach(object()) || !within_rim(offset)) return false;
    pressed_ = true;
    held_role_ = role;
    offset_ = on_stick(offset);
    given_ = given();
    map->touch_stick_down(held_role_);
    map->touch_stick_slide(held_role_, ActionAxes{}, given_);
    return true;
}

void TouchStick::slide(ActionAxes at) {
    if (pressed_) slide_knob(offset_at(at));
}

void TouchStick::slide_knob(ActionAxes to) {
    if (!pressed_) return;
    if (!std::isfinite(to.x) || !std::isfinite(to.y))
        return;  // a touch report that is not a place on the screen
    offset_ = on_stick(to);
    const ActionAxes now = given();
    if (ActionMap* map = ActionMap::of(world())) map->touch_stick_slide(held_role_, given_, now);
    given_ = now;
}

void TouchStick::lift() {
    if (!pressed_) return;
    pressed_ = false;
    if (ActionMap* map = ActionMap::of(world())) map->touch_stick_up(held_role_, given_);
    offset_ = ActionAxes{};
    given_ = ActionAxes{};
}

ActionAxes TouchStick::on_stick(ActionAxes offset) {
    const float reach = std::hypot(offset.x, offset.y);
    return reach > 1.0f ? ActionAxes{offset.x / reach, offset.y / reach} : offset;
}

ActionAxes TouchStick::push() const {
    const float zone = std::isnan(dead_zone) ? 0.0f : std::clamp(dead_zone, 0.0f, kMostDeadZone);
    const float reach = std::hypot(offset_.x, offset_.y);
    if (!(reach > zone)) return ActionAxes{};
    const float share = std::min((reach - zone) / (1.0f - zone), 1.0f) / reach;
    return ActionAxes{offset_.x * share, offset_.y * share};
}

bool TouchStick::covers(ActionAxes at) const { return within_rim(offset_at(at)); }

ActionAxes TouchStick::offset_at(ActionAxes at) const {
    // The radius is a share of the screen's height, so the stick stays round on a wide screen.
    const Device& device = world().context().device();
    const float aspect =
        device.screen_height() > 0 && device.screen_width() > 0
            ? static_cast<float>(device.screen_width()) / static_cast<float>(device.screen_height())
            : 1.0f;
    return ActionAxes{(at.x - place.x) * aspect / radius, (at.y - place.y) / radius};
}

ActionAxes TouchStick::given() const {
    const ActionAxes p = push();
    if (held_role_ == StickRole::Move) return p;
    const ActionAxes rate{p.x * degrees_per_second, p.y * degrees_per_second};
    // A rate that is not a number would spin the view for as long as the finger stays.
    return std::isfinite(rate.x) && std::isfinite(rate.y) ? rate : ActionAxes{};
}

}  // namespace hero_city
