// A part of a body that shots strike, as the kits' guns see it: the unit it belongs to decides what
// a hit does.
#pragma once
#include "platform/core/component.h"

namespace hero_city {

/// Sits beside a collider of a unit (head, body, limbs) and hands the hits it takes to the unit.
class HitBox : public Component {
public:
    /// A shot of `damage` hit points struck this box; false when the box took no hit.
    virtual bool hit(float damage) = 0;
};

}  // namespace hero_city
