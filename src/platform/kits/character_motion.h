// A character's own walk and fall as the other kits see it: its capsule, where the move stick points,
// and a hold by which another behaviour (a flight, a wall climb) takes the character over.
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/weak_ref.h"
#include "platform/physics/physics_world.h"

namespace hero_city {

class Camera;

/// Where the frame's move stick points across the ground, at most 1 long and flat: forward is the
/// heading of `view`, or, with no view or one looking straight up or down, `character`'s own heading.
/// Zero when nothing feeds the game actions.
Vec3 stick_direction(const World& world, const Camera* view, const SceneObject& character);

/// Sits on a character's object: the character's controller. While any holder holds it, the controller
/// neither walks nor falls and leaves the object where the holder puts it, and a physics body on the
/// object has its gravity off and stands still; once the last holder lets go the body's gravity is as
/// it was before the first hold, and the controller starts again from rest, in the air until it finds
/// the ground.
class CharacterMotion : public Component {
public:
    /// The character's capsule standing with its feet at `feet`.
    virtual UprightCapsule capsule_at(Vec3 feet) const = 0;

    /// `holder` takes the character over until it releases it or is destroyed; holding twice is once.
    void hold(Component& holder);
    /// Nothing when `holder` does not hold the character.
    void release(const Component& holder);
    /// A holder that still exists, its object not doomed, holds the character.
    bool held() const;
    /// `holder` is one of those holding the character.
    bool held_by(const Component& holder) const;

private:
    void drop_gone_holders();

    std::vector<WeakRef<Component>> holders_;
    bool body_taken_ = false;        // a hold switched the body's gravity off
    bool body_used_gravity_ = true;  // the body's gravity before that
};

}  // namespace hero_city
