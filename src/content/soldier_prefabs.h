// The soldier as a template: the soldier-AI kit's unit with its hit box, its health, a token ragdoll,
// its voice and its minimap marker, copied into the levels that fight soldiers.
#pragma once
#include <span>

#include "platform/core/scene_builder.h"
#include "platform/core/scene_object.h"
#include "platform/core/weak_ref.h"

namespace hero_city {

/// "Soldier", tagged "TAI", standing with its feet at its object's position and facing its +Z:
/// - on the soldier itself, where the heroes' attacks look for them: the body's capsule with its
///   `SoldierHitBox`, the `HealthScript`, the minimap marker, the fire effect's `FireParticleOn`;
/// - the kit's lookout (eyes on "Head"), tactics, aim, pursuit (the scene's "Streets" by default),
///   rifle (firing from "Muzzle"), voice (its own `AudioSource`) and an `Animator` for staggers and
///   dodges;
/// - "Left Arm" and "Right Arm": kinematic limbs whose colliders wake at the death and fall (the
///   ragdoll), clear of the body's capsule so they do not burst out of it;
/// - "Soldier Fire": the fire effect the beam sets burning, hidden.
/// Its death goes through `HealthScript`, so it counts and pays through the mission manager; the
/// kit then switches the body's capsule off, so only the fallen arms are left in the street.
class SoldierPrefabs {
public:
    static constexpr float kHealth = 100.0f;     ///< hit points: four shots of the heroes' gun
    static constexpr float kShields = 25.0f;     ///< shield points, not blocking
    static constexpr float kRifleDamage = 3.0f;  ///< hit points a shot takes from the hero
    static constexpr float kShotsPerSecond = 1.0f;
    static constexpr float kSightRange = 45.0f;   ///< world units: about a block and a street
    static constexpr float kAttackRange = 18.0f;  ///< world units from the hero where it stands to fight
    static constexpr float kBodyRadius = 0.4f;    ///< world units
    static constexpr float kBodyHeight = 1.8f;    ///< world units, feet to crown

    /// The template, built inactive under `parent` so only copies fight.
    static SceneObject& soldier(SceneBuilder& builder, SceneObject& parent);

    /// Gives a copy of the template its beat: the patrol points it walks in a loop and the cover
    /// points it may fight from. Either may be empty.
    static void post(SceneObject& soldier, std::span<const WeakRef<SceneObject>> patrol,
                     std::span<const WeakRef<SceneObject>> cover);
};

}  // namespace hero_city
