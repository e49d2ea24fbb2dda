// A soldier's looks: who is alive, near enough and in line of sight.
#include "kits/soldier/soldier_lookout.h"

#include "platform/core/world.h"
#include "platform/kits/damage_receiver.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"

namespace hero_city {

namespace {

/// A unit with a health that has been switched off is dead; anything without one counts as alive.
bool alive(const SceneObject& candidate) {
    const DamageReceiver* health = candidate.get_component_in_parent<DamageReceiver>();
    return health == nullptr || health->enabled();
}

}  // namespace

void SoldierLookout::look_all_around() {
    alert_ = true;
    look();
}

void SoldierLookout::update() {
    until_next_look_ -= static_cast<float>(world().delta_time());
    if (until_next_look_ <= 0.0f) look();
}

void SoldierLookout::look() {
    until_next_look_ = look_interval;
    SceneObject* candidate = enemy.get();
    if (candidate == nullptr && !enemy_tag.empty()) candidate = world().find_with_tag(enemy_tag);
    const bool seen = candidate != nullptr && candidate != &object() && candidate->active_in_hierarchy() &&
                      !candidate->doomed() && alive(*candidate) && in_sight(*candidate);
    target_ = seen ? WeakRef<SceneObject>(candidate) : WeakRef<SceneObject>();
    if (seen) alert_ = true;
}

bool SoldierLookout::in_sight(const SceneObject& candidate) const {
    const SceneObject* from = eyes.get();
    const Vec3 origin = (from != nullptr ? *from : object()).position();
    const Vec3 towards = candidate.position() - origin;
    const float range = length(towards);
    if (range > sight_range) return false;
    PhysicsWorld* physics = world().physics();
    if (physics == nullptr || range <= 0.0f) return true;
    RaycastHit hit;
    if (!physics->raycast(origin, towards, range, hit)) return true;
    const SceneObject* struck = hit.object();
    return struck == &candidate || struck->is_descendant_of(candidate);
}

}  // namespace hero_city
