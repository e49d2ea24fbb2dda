// A soldier's shots: when it may fire, and what a shot strikes.
#include "kits/soldier/soldier_rifle.h"

#include "kits/soldier/soldier_hit_box.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"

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

bool SoldierRifle::shoot(const SceneObject& target) {
    const SceneObject* from = muzzle.get();
    const Vec3 origin = (from != nullptr ? *from : object()).position();
    const Vec3 towards = target.position() - origin;
    if (length(towards) > range) return false;
    ++shots_fired_;
    PhysicsWorld* physics = world().physics();
    RaycastHit hit;
    if (physics == nullptr || !physics->raycast(origin, towards, range, hit)) return true;
    if (SoldierHitBox* box = hit.object()->get_component<SoldierHitBox>()) box->hit(damage);
    return true;
}

}  // namespace hero_city
