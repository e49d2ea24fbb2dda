// The character kit's enemies as templates: a brawler that fights with its fists and a gunman that
// shoots from range, both hunting the hero through the streets.
#pragma once
#include "platform/core/scene_builder.h"
#include "platform/core/scene_object.h"

namespace hero_city {

/// Both are tagged "Enemy" and stand with their feet at their object's position, facing its +Z. On
/// the enemy itself, where the heroes' gun, melee, beam and web look for them: the body's capsule, the
/// kit's `CharacterController`, `CharacterHealth` with the game's `CharacterDeathHook` beside it (the
/// death counts, pays, burns and removes the enemy), its `EnemyBrain`, the minimap marker and the
/// `FireParticleOn` of its hidden fire effect "<name> Fire".
/// - "Brawler": melee only, it walks up to the hero and strikes;
/// - "Gunman": its "Gunman Gun" (the kit's `Gun`, carried by the brain) fires from range.
class EnemyPrefabs {
public:
    static constexpr float kHealth = 100.0f;      ///< hit points: four shots or two blows of a hero
    static constexpr float kBlowDamage = 4.0f;    ///< hit points a brawler's blow takes from the hero
    static constexpr float kBlowSeconds = 1.25f;  ///< game seconds between a brawler's blows
    static constexpr float kShotDamage = 2.0f;    ///< hit points a gunman's shot takes from the hero
    static constexpr float kRoundsPerSecond = 1.0f;
    static constexpr float kGunRange = 25.0f;   ///< world units within which a gunman stands and fires
    static constexpr float kHuntRange = 60.0f;  ///< world units within which either hunts the hero
    static constexpr float kBodyRadius = 0.4f;  ///< world units
    static constexpr float kBodyHeight = 1.8f;  ///< world units, feet to crown

    /// The templates, built inactive under `parent` so only copies fight.
    static SceneObject& brawler(SceneBuilder& builder, SceneObject& parent);
    static SceneObject& gunman(SceneBuilder& builder, SceneObject& parent);
};

}  // namespace hero_city
