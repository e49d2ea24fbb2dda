// The soldier-AI kit's aiming, as the game's scripts see it: a part the game switches off at a death.
#pragma once
#include "platform/core/component.h"

namespace hero_city {

/// Sits on a unit of the soldier-AI kit and turns it towards what it fights while enabled; disabled,
/// the unit no longer turns.
class SoldierAim : public Component {};

}  // namespace hero_city
