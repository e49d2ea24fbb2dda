// What drives a character that no player controls: a brain's standing orders, which the character's
// controller and guns follow in place of the frame's actions and the camera's view.
#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace hero_city {

/// What a brain asks of its character, as the move stick, the sprint and fire actions and the view
/// ask of the hero. Orders stand until the brain gives new ones.
struct CharacterOrders {
    Vec3 move;            ///< where to walk across the ground, in the world, at most 1 long; zero = stand
    bool sprint = false;  ///< run instead of walk
    Vec3 face;            ///< where to turn while standing; zero = keep the heading
    bool fire = false;    ///< the trigger of the character's guns held: they fire at their rate
    Vec3 aim_from;        ///< where its shots start, world units
    Vec3 aim_along;       ///< the way its shots go
};

/// Sits on a character's object in place of the player. While there is one, the character's
/// `CharacterController` and the guns below it follow its orders only (none while it is disabled),
/// never the player's actions, so the hero's stick never moves an enemy.
class CharacterBrain : public Component {
public:
    const CharacterOrders& orders() const { return orders_; }

protected:
    CharacterOrders orders_;
};

}  // namespace hero_city
