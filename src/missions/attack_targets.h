// What the heroes' beam and web share when they strike a target: the struck object, the object a
// target collider stands for, its minimap marker, and the explosion left where it was.
#pragma once
#include <string_view>

#include "platform/core/scene_types.h"
#include "platform/core/weak_ref.h"
#include "platform/physics/raycast_hit.h"

namespace hero_city {

namespace attack_targets {

/// Levels from a "Spaceship" collider up to its craft.
inline constexpr int kCraftLevelsAboveCollider = 2;
/// Levels from a "carDestory" or "CardCars" collider up to its car.
inline constexpr int kCarLevelsAboveCollider = 3;
/// Game seconds an explosion copy stays before it goes back to the pool.
inline constexpr double kExplosionSeconds = 10.0;

/// At an attack's start: an error line naming `field` when that authored reference is unset.
void report_unassigned(bool unset, std::string_view field);
/// At an attack's start: an error line naming `attack` when the run has no physics world for its rays.
void report_missing_physics(const World& world, std::string_view attack);
/// An error line when nothing feeds the player's actions, so the attack can never be fired.
void report_missing_actions(const World& world, std::string_view attack);

/// The object of the collider that `hit`, the record of a ray that hit, holds. A hit object that has
/// been destroyed since, or whose destruction was asked for earlier in the frame, gets a warning
/// naming `attack` and gives nullptr, so no branch acts on it.
SceneObject* struck_object(const RaycastHit& hit, std::string_view attack);

/// The ancestor `levels` above `collider_object` (the collider's own object at 0). A chain that is
/// too short gets a warning naming the collider and its tag, and gives nullptr.
SceneObject* target_of(SceneObject& collider_object, int levels);

/// Takes `target`'s minimap marker off the map for good; a target without one is passed over.
void remove_minimap_marker(SceneObject& target);

/// A pooled copy of the explosion `explosion` at `struck`'s position and rotation for
/// `kExplosionSeconds`, kept in `kept`. An unset template gets an error line naming `field`, and
/// `kept` is left as it was.
void leave_explosion(const WeakRef<SceneObject>& explosion, std::string_view field, const SceneObject& struck,
                     WeakRef<SceneObject>& kept);

/// True while the time scale holds game time still: a paused level, in which no attack may hurt,
/// kill, count or pay.
bool game_paused(const World& world);

}  // namespace attack_targets

}  // namespace hero_city
