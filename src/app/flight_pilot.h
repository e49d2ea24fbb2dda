// The autoplay bot's flying for hero 1: up above the roofs, across the city at speed, and down onto
// a place, through the flight's own actions (take off, up, down, sprint).
#pragma once
#include "app/frame_input.h"
#include "platform/core/math.h"

namespace hero_city {

class Camera;
class FlightControl;

/// One flight at a time. Main thread only.
class FlightPilot {
public:
    /// World units across the ground within which the hero is over his goal.
    static constexpr float kOverGoal = 1.5f;
    /// World units across within which he flies without sprinting, so he does not overshoot.
    static constexpr float kSlowDown = 8.0f;
    /// World units below the cruising height at which he starts across.
    static constexpr float kClimbSlack = 2.0f;
    /// World units across within which he goes straight to a point in the air, at his own height.
    static constexpr float kShortHop = 20.0f;
    /// World units of height within which he is at a point in the air.
    static constexpr float kAtHeight = 0.5f;

    /// Sets this frame's actions in `out` to fly the hero from `feet` to over `goal` at `cruise`
    /// (world height), then, when `land`, down onto it. True once he is over the goal (`land` false)
    /// or stands on it (`land` true).
    bool fly_to(const FlightControl& flight, const Camera& view, Vec3 feet, Vec3 goal, float cruise,
                bool land, FrameInput& out);
    /// Sets this frame's actions in `out` to fly the hero from `feet` to `point` in the air and hold
    /// him there: across at `cruise` when it is far, then down or up to its height. True once he is
    /// there.
    bool hover_at(const FlightControl& flight, const Camera& view, Vec3 feet, Vec3 point, float cruise,
                  FrameInput& out);
    /// Sets this frame's actions to go down; true once he stands on the ground.
    bool come_down(const FlightControl& flight, FrameInput& out);
    /// Presses the take-off action unless he flies already.
    void take_off(const FlightControl& flight, FrameInput& out);

private:
    /// Pushes the stick towards `goal` across, at full speed while far and slower near it.
    static void head_for(const Camera& view, Vec3 feet, Vec3 goal, float across, FrameInput& out);
    /// The toggle is a press: held one frame, let go the next.
    void toggle(FrameInput& out);

    bool toggle_held_ = false;
};

}  // namespace hero_city
