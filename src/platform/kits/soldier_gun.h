// The soldier-AI kit's gun, as the game's scripts see it: a part the game switches off at a death.
#pragma once
#include "platform/core/component.h"

namespace hero_city {

/// Sits on a unit of the soldier-AI kit and shoots at what it fights while enabled; disabled, it
/// no longer shoots.
class SoldierGun : public Component {};

}  // namespace hero_city
