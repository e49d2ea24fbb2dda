// Turning a soldier towards its target, a bounded angle per frame.
#include "kits/soldier/soldier_aim_turn.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/world.h"

namespace hero_city {

namespace {

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

/// The same turn in -180..180 degrees.
float shortest_turn(float degrees) {
    const float wrapped = std::remainder(degrees, 360.0f);
    return wrapped == -180.0f ? 180.0f : wrapped;
}

}  // namespace

void SoldierAimTurn::start() {
    if (lookout.is_none()) lookout = object().get_component_in_parent<SoldierLookout>();
    if (tactics.is_none()) tactics = object().get_component_in_parent<SoldierTactics>();
}

void SoldierAimTurn::update() {
    const SoldierLookout* eyes = lookout.get();
    const SceneObject* target = eyes != nullptr ? eyes->target() : nullptr;
    if (target == nullptr) return;
    if (const SoldierTactics* brain = tactics.get();
        brain != nullptr && (brain->dead() || brain->staggering()))
        return;
    const Vec3 towards = target->position() - object().position();
    if (towards.x == 0.0f && towards.z == 0.0f) return;
    // +Z is the heading at yaw 0 and a positive yaw turns it towards +X.
    const float wanted = std::atan2(towards.x, towards.z) * kDegreesPerRadian;
    const Vec3 angles = object().euler_angles();
    const float most = turn_speed * static_cast<float>(world().delta_time());
    if (!(most > 0.0f)) return;
    const float turn = std::clamp(shortest_turn(wanted - angles.y), -most, most);
    object().set_euler_angles(Vec3{angles.x, angles.y + turn, angles.z});
}

}  // namespace hero_city
