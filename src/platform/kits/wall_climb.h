// The character kit's wall climb, as the game's scripts see it: whether the hero is entering a
// climb, and a way to make him let go.
#pragma once
#include "platform/core/component.h"

namespace hero_city {

/// Sits on a hero who can climb walls. The kit decides when a climb begins; a kit that follows the
/// web keeps clear of the web's pull target, entering a climb only at least
/// `kMinDistanceFromPullTarget` world units away from it.
class WallClimb : public Component {
public:
    static constexpr float kMinDistanceFromPullTarget = 1.0f;

    /// The hero is entering a climb (or holds on to a wall).
    virtual bool climb_entered() const = 0;
    /// Lets go of the wall at once; nothing when not climbing.
    virtual void exit_climb() = 0;
};

}  // namespace hero_city
