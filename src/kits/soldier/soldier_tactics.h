// The soldier-AI kit's brain: side steps away from fire, cover, staggers and death.
#pragma once
#include <string>

#include "platform/animation/animator.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/core/weak_ref.h"
#include "platform/kits/soldier_brain.h"

namespace hero_city {

/// Decides when the unit may aim and shoot (`may_fire`). A stagger holds it for `stagger_seconds`; a
/// dodge is a side step of `dodge_distance` along the unit's right or left over `dodge_seconds`,
/// taken on a hit with `dodge_odds` while it is free to act and out of cover. Staggers and dodges set
/// their triggers on `animator`. Times are game seconds, so nothing runs out at time scale 0.
class SoldierTactics final : public SoldierBrain {
public:
    bool can_dodge = false;       ///< authored
    float dodge_odds = 0.3f;      ///< authored: chance of a dodge per hit that allows one, 0..1
    float dodge_distance = 2.0f;  ///< authored: world units of the side step
    float dodge_seconds = 0.4f;   ///< authored: the side step's length; 0 or less steps at once
    float stagger_seconds = 0.6f;
    WeakRef<SceneObject> cover;  ///< authored: the unit's cover point; none = never in cover
    float cover_radius = 1.5f;   ///< authored: world units around the cover point that are in cover
    WeakRef<Animator> animator;  ///< authored: told of staggers and dodges; none = not animated
    std::string stagger_trigger = "Stagger";  ///< authored: empty = no trigger
    std::string dodge_trigger = "Dodge";      ///< authored: empty = no trigger

    void check_to_dodge() override;
    /// Within `cover_radius` of `cover`.
    bool in_cover() const override;
    void stagger() override;
    /// The unit stops acting for good, and the colliders on its own object are switched off, so the
    /// body it leaves blocks nobody; colliders below it (a ragdoll's limbs) are left as they are.
    void die() override;
    bool fire_from_cover() const override { return fire_from_cover_; }
    void set_fire_from_cover(bool fires) override { fire_from_cover_ = fires; }

    bool dead() const { return dead_; }
    bool staggering() const { return stagger_left_ > 0.0f; }
    bool dodging() const { return dodge_left_ > 0.0f; }
    /// Alive, neither staggering nor dodging, and out of cover unless it fires from cover.
    bool may_fire() const;

    template <class V>
    void visit_fields(V& v) {
        v(can_dodge, "can_dodge");
        v(dodge_odds, "dodge_odds");
        v(dodge_distance, "dodge_distance");
        v(dodge_seconds, "dodge_seconds");
        v(stagger_seconds, "stagger_seconds");
        v(cover, "cover");
        v(cover_radius, "cover_radius");
        v(animator, "animator");
        v(stagger_trigger, "stagger_trigger");
        v(dodge_trigger, "dodge_trigger");
        v(fire_from_cover_, "fire_from_cover");
    }

protected:
    void update() override;

private:
    void tell_animator(const std::string& trigger);

    bool fire_from_cover_ = true;
    bool dead_ = false;
    float stagger_left_ = 0.0f;  // game seconds
    float dodge_left_ = 0.0f;    // game seconds
    Vec3 dodge_velocity_;        // world units per second
};

}  // namespace hero_city
