// How the autoplay bot turns the view and pushes the move stick: the view turn that puts a point
// under the crosshair, and the push that walks a way across the ground whatever way the view faces.
#pragma once
#include "platform/core/math.h"
#include "platform/kits/player_actions.h"

namespace hero_city {

class Camera;

/// Plain arithmetic on what the screen shows; no state.
class BotAim {
public:
    /// Degrees (x right, y up) that turn `view` so that its forward direction, from `origin`, runs
    /// through `point`: where a shot leaving `origin` along the view would strike.
    static ActionAxes turn_towards(const Camera& view, Vec3 origin, Vec3 point);
    /// Degrees between `view`'s forward direction and the way from `origin` to `point`.
    static float off_aim(const Camera& view, Vec3 origin, Vec3 point);
    /// The full push of the move stick that walks along `along` (its part across the ground), relative
    /// to `view`'s heading; no push for a way straight up or down.
    static ActionAxes stick_along(const Camera& view, Vec3 along);
};

}  // namespace hero_city
