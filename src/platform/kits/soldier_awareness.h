// The soldier-AI kit's awareness, as the game's scripts see it: a unit that is hit looks around.
#pragma once
#include "platform/core/component.h"

namespace hero_city {

/// Sits on a unit of the soldier-AI kit. The kit decides what a unit notices and when.
class SoldierAwareness : public Component {
public:
    /// The unit becomes alert and checks its line of sight all around at once, so it notices an
    /// attacker it could not see.
    virtual void look_all_around() = 0;
};

}  // namespace hero_city
