// The health of a soldier-AI unit: damage through shields, regeneration, stagger, and a death that
// pays a kill or, for the player-side unit, loses the level.
#pragma once
#include <vector>

#include "platform/animation/animator.h"
#include "platform/core/routine.h"
#include "platform/kits/damage_receiver.h"
#include "platform/kits/soldier_aim.h"
#include "platform/kits/soldier_awareness.h"
#include "platform/kits/soldier_brain.h"
#include "platform/kits/soldier_gun.h"
#include "platform/kits/soldier_sound.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace hero_city {

/// One per unit of the soldier-AI kit: every enemy soldier, and the player-side unit tagged "Players".
/// Holds the unit's authored health settings; at creation the shields' ceiling is taken from the
/// authored shields. Every frame the regeneration and stagger countdowns run down by the frame time,
/// and after `timeBeforeShieldRegen` seconds without a hit the shields grow back to their ceiling.
///
/// The component's enabled flag is the unit's life: a death disables it, and a disabled unit takes
/// no further damage, so a kill is paid once. A dead soldier becomes a ragdoll and pays the mission
/// manager a counted kill and the kill bonus; the player-side unit's death loses the level with
/// reason 0, however far the last hit took its health below 0, and the unit falls ("Die" on its
/// animation controller, its gun off, gravity on). Negative or NaN damage is refused with a warning
/// naming the unit.
///
/// The soldier-AI kit's parts are optional: a missing one is skipped.
class HealthScript final : public DamageReceiver {
public:
    float health = 100.0f;     ///< hit points; the unit is dead at 0 or below. Other scripts may add to it
    float shields = 25.0f;     ///< shield points
    float maxShields = 10.0f;  ///< regeneration ceiling; replaced at creation by `shields`
    bool shieldsBlockDamage = false;     ///< true: shields absorb damage before health; false: both take it
    float timeBeforeShieldRegen = 5.0f;  ///< seconds without damage before shields regenerate
    float currentTimeBeforeShieldRegen = 0.0f;  ///< seconds left before regeneration; every hit resets it
    float shieldRegenRate = 10.0f;              ///< shield points regained per second
    WeakRef<SoldierAwareness> myTargetScript;   ///< told to look all around when hit; may be none
    WeakRef<SoldierBrain> myAIBaseScript;       ///< dodge, cover, stagger, death; may be none
    /// suppressed and damaged sounds; set at creation to the sound part on this object, if any
    WeakRef<SoldierSound> soundScript;
    std::vector<WeakRef<Rigidbody>> rigidbodies;       ///< limb bodies, made non-kinematic at death (ragdoll)
    std::vector<WeakRef<Collider>> collidersToEnable;  ///< colliders enabled at death
    WeakRef<SoldierAim> rotateToAimGunScript;          ///< disabled at a soldier's death; may be none
    WeakRef<Animator> animator;                        ///< disabled at a soldier's death; may be none
    WeakRef<SoldierGun> gunScript;                     ///< disabled at a soldier's death; may be none
    bool beenHitYetThisFrame = false;                  ///< single-hit guard, cleared every frame
    float staggerThreshhold = 1.0f;                    ///< damage above which a hit can stagger
    bool canStagger = false;
    float staggerOdds = 0.5f;              ///< chance of a stagger per qualifying hit, 0..1
    float timeTillNextStagger = 1.0f;      ///< seconds until the next stagger is allowed
    float timeBetweenNextStaggers = 1.0f;  ///< seconds of pause between staggers

    template <class V>
    void visit_fields(V& v) {
        v(health, "health");
        v(shields, "shields");
        v(maxShields, "maxShields");
        v(shieldsBlockDamage, "shieldsBlockDamage");
        v(timeBeforeShieldRegen, "timeBeforeShieldRegen");
        v(currentTimeBeforeShieldRegen, "currentTimeBeforeShieldRegen");
        v(shieldRegenRate, "shieldRegenRate");
        v(myTargetScript, "myTargetScript");
        v(myAIBaseScript, "myAIBaseScript");
        v(soundScript, "soundScript");
        v(rigidbodies, "rigidbodies");
        v(collidersToEnable, "collidersToEnable");
        v(rotateToAimGunScript, "rotateToAimGunScript");
        v(animator, "animator");
        v(gunScript, "gunScript");
        v(beenHitYetThisFrame, "beenHitYetThisFrame");
        v(staggerThreshhold, "staggerThreshhold");
        v(canStagger, "canStagger");
        v(staggerOdds, "staggerOdds");
        v(timeTillNextStagger, "timeTillNextStagger");
        v(timeBetweenNextStaggers, "timeBetweenNextStaggers");
    }

    /// The health bar of the player-side unit is full at this health.
    static constexpr float kHealthBarFullHealth = 500.0f;

    /// A hit of `damage` points from a hit box (its damage times the box's multiplier) or the hero's
    /// beam: the unit notices its attacker, loses shields and health, may dodge, and dies at 0 or
    /// below. The player-side unit's health bar shows the health left.
    void Damage(float damage) override;
    /// A hit from one of several hit boxes of one body that a single shot may strike together: the
    /// first such hit in a frame does the damage, the others in that frame only make the unit notice.
    /// Start it on this unit: `unit.start_routine(unit.SingleHitBoxDamage(damage))`.
    Routine SingleHitBoxDamage(float damage) override;
    /// The arithmetic of one hit on shields and health, its sounds, and a possible stagger. Callers
    /// refuse bad damage and dead units before it.
    void ReduceHealthAndShields(float damage);
    /// Kills the unit: the ragdoll and the reward, the brain told to die, and this component disabled.
    void DeathCheck();
    /// A soldier's ragdoll, kill count, kill bonus and minimap marker, once, while still enabled.
    void KillAI();

protected:
    /// Creation: the sound part found, and the shields' ceiling from the authored shields; negative
    /// shields become 0.1 of both.
    void awake() override;
    void update() override;

private:
    /// False, after a warning for bad damage, when a hit must change nothing.
    bool accepts(float damage) const;
    bool player_side() const;
    /// The unit notices whoever hit it.
    void notice_attacker();
    /// Played when a hit gets through shields of `shields_before` points while the unit is in cover.
    void suppressed_sound(float shields_before);
    void set_fire_from_cover(bool fires);
    void try_to_stagger(float damage);
    /// The player-side unit's end: the level lost and the unit's fall.
    void lose_level();
    void show_health_bar();
    bool health_bar_reported_ = false;  ///< the missing health bar has been logged once
};

}  // namespace hero_city
