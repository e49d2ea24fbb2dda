// The soldier-AI kit's brain, as the game's scripts see it: dodging, cover, staggering and death.
#pragma once
#include "platform/core/component.h"

namespace hero_city {

/// Sits on a unit of the soldier-AI kit and decides what it does; the game's health tells it of hits
/// and of the unit's death.
class SoldierBrain : public Component {
public:
    /// After a hit: the unit may dodge, as the kit sees fit.
    virtual void check_to_dodge() = 0;
    /// The unit is in cover now.
    virtual bool in_cover() const = 0;
    /// The unit staggers: it stops what it does for a moment. A dead unit does not stagger.
    virtual void stagger() = 0;
    /// The unit dies: it stops acting for good.
    virtual void die() = 0;
    /// Whether the unit fires from cover (true) or keeps its head down while in cover (false).
    virtual bool fire_from_cover() const = 0;
    virtual void set_fire_from_cover(bool fires) = 0;
};

}  // namespace hero_city
