// The soldier-AI kit's voice, as the game's scripts see it: the sounds of a unit that is hit.
#pragma once
#include "platform/core/component.h"

namespace hero_city {

/// Sits on a unit of the soldier-AI kit.
class SoldierSound : public Component {
public:
    /// A hit got through the unit's shields while it was in cover.
    virtual void play_suppressed_sound() = 0;
    /// The unit took damage.
    virtual void play_damaged_sound() = 0;
};

}  // namespace hero_city
