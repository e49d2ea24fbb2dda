// The soldier-AI kit's hit box: a collider part of a unit that hands the hits it takes to the unit.
#pragma once
#include "platform/core/component.h"
#include "platform/core/weak_ref.h"
#include "platform/kits/damage_receiver.h"
#include "platform/kits/hit_box.h"

namespace hero_city {

/// Sits beside a collider of a unit (head, body, limbs). The kit's guns call `hit` when a shot strikes
/// that collider.
class SoldierHitBox final : public HitBox {
public:
    float damage_multiplier = 1.0f;  ///< authored: an ordinary hit does its damage times this
    /// authored: one of several boxes of one body that a single shot may strike together; its hits go
    /// unmultiplied to `SingleHitBoxDamage`, which takes them once a frame
    bool single_hit_box = false;
    /// authored: the unit's health; none = the first one on this object or its ancestors, found at
    /// each hit
    WeakRef<DamageReceiver> receiver;

    /// A shot of `damage` hit points struck this box: the unit's `Damage` gets it times
    /// `damage_multiplier`, or its `SingleHitBoxDamage` gets it as it is. A box that is disabled or
    /// inactive takes no hit (false); one with no unit to hand it to logs a warning (false), and a unit
    /// whose object is inactive refuses a single-box hit with an error line (false).
    bool hit(float damage) override;

    template <class V>
    void visit_fields(V& v) {
        v(damage_multiplier, "damage_multiplier");
        v(single_hit_box, "single_hit_box");
        v(receiver, "receiver");
    }
};

}  // namespace hero_city
