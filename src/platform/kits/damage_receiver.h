// What a soldier-AI hit box hands a hit to: the health of the unit the box belongs to.
#pragma once
#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace hero_city {

/// Sits on a unit of the soldier-AI kit (its object or an ancestor of its hit boxes). The kit's hit
/// boxes call one of these with a hit's damage in hit points; the game decides what the damage does.
class DamageReceiver : public Component {
public:
    /// A hit through an ordinary hit box: its damage times the box's multiplier.
    virtual void Damage(float damage) = 0;
    /// A hit through a box marked for single-box damage, not multiplied: the boxes of one body struck
    /// together take it once. The box starts it as a routine of this component.
    virtual Routine SingleHitBoxDamage(float damage) = 0;
};

}  // namespace hero_city
