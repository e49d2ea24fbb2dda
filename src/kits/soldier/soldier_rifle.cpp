// A soldier's shots: when it may fire, and what a shot strikes.
#include "kits/soldier/soldier_rifle.h"

#include <cmath>
#include <numbers>

#include "kits/soldier/chest_point.h"
#include "kits/soldier/soldier_hit_box.h"
#include "platform/core/world.h"
#include "platform/kits/character_health.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/services/random_source.h"

namespace hero_city {

void SoldierRifle::start() {
    if (lookout.is_none()) lookout = object().get_component_in_parent<SoldierLookout>();
    if (tactics.is_none()) tactics = object().get_component_in_parent<SoldierTactics>();
}

void SoldierRifle::update() {
    until_next_shot_ -= static_cast<float>(world().delta_time());
    if (until_next_shot_ > 0.0f || shots_per_second <= 0.0f) return;
    const SoldierLookout* eyes = lookout.get();
    const SceneObject* target = eyes != nullptr ? eyes->target() : nullptr;
    if (target == nullptr) return;
    if (const SoldierTactics* brain = tactics.get(); brain != nullptr && !brain->may_fire()) return;
    if (shoot(*target)) until_next_shot_ = 1.0f / shots_per_second;
}

// True means a shot was fired, not that it struck; false, for a target out of range, leaves the
// wait unset so update tries again next frame.
bool SoldierRifle::shoot(const SceneObject& target) {
    const SceneObject* from = muzzle.get();
    const Vec3 origin = (from != nullptr ? *from : object()).position();
    Vec3 towards = chest_point(target, aim_height) - origin;
    const float distance_to = length(towards);
    if (distance_to > range) return false;
    ++shots_fired_;
    if (spread_per_unit > 0.0f && distance_to > 0.0f) towards = towards + miss(towards, distance_to);
    PhysicsWorld* physics = world().physics();
    RaycastHit hit;
    // The ray runs the full range rather than stopping at the target, so a stray shot can strike
    // something behind it.
    if (physics == nullptr || !physics->raycast(origin, towards, range, hit)) return true;
    SceneObject& struck = *hit.object();
    if (SoldierHitBox* box = struck.get_component<SoldierHitBox>()) {
        box->hit(damage);
    } else if (CharacterHealth* hero = struck.get_component_in_parent<CharacterHealth>();
               hero != nullptr && hero->enabled() && !hero->dead()) {
        hero->change_health(hero->health() - damage);
    }
    return true;
}

Vec3 SoldierRifle::miss(Vec3 towards, float distance_to) {
    // Evenly over a disc across the line of fire, wider the farther the target.
    RandomSource& random = world().context().random();
    // The square root spreads shots evenly by area; without it they would crowd the centre. With a
    // spread of 0.02 at 50 units the disc's radius is 1, and a random value of 0.25 lands at 0.5,
    // within which lies a quarter of the area.
    const float radius = spread_per_unit * distance_to * std::sqrt(random.value());
    const float angle = 2.0f * std::numbers::pi_v<float> * random.value();
    const Vec3 line = towards * (1.0f / distance_to);
    // A cross product with a nearly parallel vector is close to zero and has no usable direction,
    // so a steep line of fire takes X instead of Y as its helper.
    const Vec3 helper = std::fabs(line.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    const Vec3 across = normalized(cross(line, helper));
    const Vec3 across_too = cross(line, across);
    return across * (radius * std::cos(angle)) + across_too * (radius * std::sin(angle));
}

}  // namespace hero_city
