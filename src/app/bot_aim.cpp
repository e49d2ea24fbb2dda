// View turns and stick pushes from directions.
#include "app/bot_aim.h"

#include <algorithm>
#include <cmath>

#include "kits/character/character_controller.h"
#include "platform/kits/character_motion.h"
#include "platform/ui/camera.h"

namespace hero_city {

namespace {

constexpr float kDegreesPerRadian = 57.2957795f;

float pitch_of(Vec3 direction) {
    // Length across the ground, so the pitch does not depend on the heading: (0, 1, 1) gives 45
    // degrees. Straight up gives 90, since atan2 accepts a zero here.
    const float across = std::hypot(direction.x, direction.z);
    return std::atan2(direction.y, across) * kDegreesPerRadian;
}

}  // namespace

ActionAxes BotAim::turn_towards(const Camera& view, Vec3 origin, Vec3 point) {
    const Vec3 wanted = point - origin;
    const Vec3 now = view.forward();
    // A point at the origin has no direction, so no turn is asked for.
    if (length(wanted) <= 0.0f) return ActionAxes{};
    return ActionAxes{turn_between(heading_of(now), heading_of(wanted)), pitch_of(wanted) - pitch_of(now)};
}

float BotAim::off_aim(const Camera& view, Vec3 origin, Vec3 point) {
    const Vec3 wanted = normalized(point - origin);
    // Rounding can push the product of two unit vectors just past 1, where acos would give NaN.
    const float cosine = std::clamp(dot(wanted, view.forward()), -1.0f, 1.0f);
    return std::acos(cosine) * kDegreesPerRadian;
}

ActionAxes BotAim::stick_along(const Camera& view, Vec3 along) {
    const Vec3 forward = normalized(capsule_move::flat(view.forward()));
    const Vec3 way = normalized(capsule_move::flat(along));
    if (forward == Vec3{} || way == Vec3{}) return ActionAxes{};
    // Forward turned a quarter to the right: (0, 0, 1) gives (1, 0, 0), so walking along +x
    // becomes a push of x = 1, y = 0.
    const Vec3 right{forward.z, 0.0f, -forward.x};
    return ActionAxes{dot(way, right), dot(way, forward)};
}

}  // namespace hero_city
