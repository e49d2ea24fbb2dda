// Flying: climb first, then across, then down.
#include "app/flight_pilot.h"

#include <cmath>

#include "app/bot_aim.h"
#include "platform/kits/flight_control.h"

namespace hero_city {

namespace {

// Flies by setting held actions and the move stick for a single frame, so the caller repeats the
// call each frame until it returns true. fly_to picks its phase afresh from the current position:
// take off, climb, cross, then descend if asked. hover_at hands far points to fly_to and corrects
// height and position together once near. Only the take-off toggle's state is kept between frames.
void hold(FrameInput& out, Action action) { out.held[static_cast<std::size_t>(action)] = true; }

}  // namespace

void FlightPilot::toggle(FrameInput& out) {
    // Repeated calls on the ground alternate: Fly is held in one frame, left out in the next, then
    // held again, so a press that did not lift him is tried anew.
    if (!toggle_held_) hold(out, Action::Fly);
    toggle_held_ = !toggle_held_;
}

void FlightPilot::take_off(const FlightControl& flight, FrameInput& out) {
    if (flight.flying()) {
        // Reset once airborne, so the next take-off starts with a press and not with the idle
        // frame.
        toggle_held_ = false;
        return;
    }
    toggle(out);
}

bool FlightPilot::come_down(const FlightControl& flight, FrameInput& out) {
    if (!flight.flying()) {
        toggle_held_ = false;
        return true;
    }
    hold(out, Action::Descend);
    return false;
}

bool FlightPilot::fly_to(const FlightControl& flight, const Camera& view, Vec3 feet, Vec3 goal, float cruise,
                         bool land, FrameInput& out) {
    const float across = std::hypot(goal.x - feet.x, goal.z - feet.z);
    if (across <= kOverGoal) {
        if (!land) return true;
        return come_down(flight, out);
    }
    if (!flight.flying()) {
        take_off(flight, out);
        return false;
    }
    toggle_held_ = false;
    if (feet.y < cruise) hold(out, Action::Jump);
    // With a cruise of 30 he climbs straight up below 28, climbs and crosses from 28 to 30, and
    // from 30 on only crosses.
    if (feet.y < cruise - kClimbSlack) return false;
    head_for(view, feet, goal, across, out);
    return false;
}

void FlightPilot::head_for(const Camera& view, Vec3 feet, Vec3 goal, float across, FrameInput& out) {
    out.move = BotAim::stick_along(view, goal - feet);
    if (across > kSlowDown) {
        hold(out, Action::Sprint);
    } else {
        // Scales the stick down in proportion to the distance left: 4 units away gives 4 / 8, half
        // the push.
        const float share = across / kSlowDown;
        out.move = ActionAxes{out.move.x * share, out.move.y * share};
    }
}

bool FlightPilot::hover_at(const FlightControl& flight, const Camera& view, Vec3 feet, Vec3 point,
                           float cruise, FrameInput& out) {
    const float across = std::hypot(point.x - feet.x, point.z - feet.z);
    if (across > kShortHop) {
        // The result can be dropped: beyond kShortHop he is also beyond kOverGoal, so fly_to
        // returns false here.
        fly_to(flight, view, feet, point, cruise, false, out);
        return false;
    }
    if (!flight.flying()) {
        take_off(flight, out);
        return false;
    }
    toggle_held_ = false;
    if (feet.y < point.y - kAtHeight)
        hold(out, Action::Jump);
    else if (feet.y > point.y + kAtHeight)
        hold(out, Action::Descend);
    if (across > kOverGoal) {
        head_for(view, feet, point, across, out);
        return false;
    }
    return std::abs(feet.y - point.y) <= kAtHeight;
}

}  // namespace hero_city
