// The health record of a soldier-AI unit: hit points, shields, regeneration, stagger and ragdoll parts.
#pragma once
#include <vector>

#include "platform/component.h"

namespace hero_city {

/// One per unit of the soldier-AI kit: every enemy soldier, and the player-side unit tagged "Players".
/// Holds the unit's authored health settings; at creation the shields' ceiling is taken from the
/// authored shields. Taking damage, regenerating, staggering and dying act on these fields.
///
/// The soldier-AI kit's parts (awareness, brain, sound, aiming, gun), the animation controller, the
/// limb bodies and the colliders are held as plain component references until the kit's and the
/// physics world's interfaces exist; each field says which kind it holds.
class HealthScript final : public Component {
public:
    float health = 100.0f;     ///< hit points; the unit is dead at 0 or below. Other scripts may add to it
    float shields = 25.0f;     ///< shield points
    float maxShields = 10.0f;  ///< regeneration ceiling; replaced at creation by `shields`
    bool shieldsBlockDamage = false;     ///< true: shields absorb damage before health; false: both take it
    float timeBeforeShieldRegen = 5.0f;  ///< seconds without damage before shields regenerate
    float currentTimeBeforeShieldRegen = 0.0f;  ///< seconds left before regeneration; every hit resets it
    float shieldRegenRate = 10.0f;              ///< shield points regained per second
    WeakRef<Component>
        myTargetScript;  ///< the kit's awareness part, told to look around when hit; may be none
    WeakRef<Component>
        myAIBaseScript;  ///< the kit's brain (dodge, cover, stagger, death); none on the player-side unit
    WeakRef<Component> soundScript;               ///< the kit's sound part (suppressed, damaged); may be none
    std::vector<WeakRef<Component>> rigidbodies;  ///< limb bodies, made non-kinematic at death (ragdoll)
    std::vector<WeakRef<Component>> collidersToEnable;  ///< colliders enabled at death
    WeakRef<Component> rotateToAimGunScript;  ///< the kit's aiming part, disabled at death; may be none
    WeakRef<Component> animator;              ///< animation controller, disabled at death; may be none
    WeakRef<Component> gunScript;             ///< the kit's gun, disabled at death; may be none
    bool beenHitYetThisFrame = false;         ///< single-hit guard, cleared every frame
    float staggerThreshhold = 1.0f;           ///< damage above which a hit can stagger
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

protected:
    /// Creation: the shields' ceiling from the authored shields; negative shields become 0.1 of both.
    void awake() override;
};

}  // namespace hero_city
