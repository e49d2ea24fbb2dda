// The struck object and its target, its minimap marker, and the explosion it leaves.
#include "missions/attack_targets.h"

#include "platform/kits/player_actions.h"

#include "platform/core/copy_pool.h"
#include "platform/core/process_context.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/kits/minimap_marker.h"

namespace hero_city {

namespace attack_targets {

// Only logs. The attack carries on, so later uses of the reference still need their own null
// check, as `leave_explosion` has.
void report_unassigned(bool unset, std::string_view field) {
    if (unset) log().error(field, " has not been assigned in the inspector !");
}

void report_missing_physics(const World& world, std::string_view attack) {
    if (world.physics() == nullptr) log().error("No physics world has been set up for ", attack, " !");
}

void report_missing_actions(const World& world, std::string_view attack) {
    if (PlayerActions::of(world) == nullptr) log().error("No action map has been set up for ", attack, " !");
}

// The order of the checks matters: `is_none` must come before the collider is dereferenced, and
// only then can the object be asked whether it is doomed. An object waiting for destruction still
// exists, so the first check alone would let it through.
SceneObject* struck_object(const RaycastHit& hit, std::string_view attack) {
    if (hit.collider.is_none()) {
        log().warning(attack, " hit an object that has been destroyed; skipped");
        return nullptr;
    }
    SceneObject& struck = hit.collider->object();
    if (struck.doomed()) {
        log().warning(attack, " hit '", struck.name(), "', which is being destroyed; skipped");
        return nullptr;
    }
    return &struck;
}

// Climbs one parent per level and stops early when the chain ends. With `levels` 2 it returns the
// grandparent; a collider whose parent is a root object gives nullptr.
SceneObject* target_of(SceneObject& collider_object, int levels) {
    SceneObject* target = &collider_object;
    for (int i = 0; i < levels && target != nullptr; ++i)
        target = target->parent();
    if (target == nullptr)
        log().warning("'", collider_object.tag(), "' collider '", collider_object.name(), "' has no target ",
                      levels, " levels above it; skipped");
    return target;
}

void remove_minimap_marker(SceneObject& target) {
    if (MinimapMarker* marker = target.get_component<MinimapMarker>()) marker->remove();
}

void leave_explosion(const WeakRef<SceneObject>& explosion, std::string_view field, const SceneObject& struck,
                     WeakRef<SceneObject>& kept) {
    const SceneObject* original = explosion.get();
    if (original == nullptr) {
        log().error(field, " has not been assigned in the inspector !");
        return;
    }
    World& world = struck.world();
    // The pool gets the lifetime with the request, so nobody has to return the copy. `kept` is a
    // weak reference to the latest copy only; the next explosion replaces it.
    kept = CopyPool::of(world).spawn(*original, struck.position(), struck.rotation(), kExplosionSeconds);
}

// Written as a negated `>` so that zero, a negative scale and NaN all count as paused.
bool game_paused(const World& world) { return !(world.context().time_scale > 0.0f); }

}  // namespace attack_targets

}  // namespace hero_city
