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

/// What the kits' capsule moves share.
namespace capsule_move {
inline constexpr Vec3 kUp{0, 1, 0};
/// World units every sweep stops short of what it meets, so the next one does not start touching it.
inline constexpr float kSkin = 0.01f;
/// Slides a move may take along what it meets: enough for a corner of two walls and a floor.
inline constexpr int kSlideIterations = 4;
/// World units below which a move or a push is no move at all.
inline constexpr float kNegligible = 1e-5f;
inline Vec3 flat(Vec3 v) { return Vec3{v.x, 0.0f, v.z}; }
}  // namespace capsule_move

/// Degrees about +Y of a direction across the ground: 0 along +Z, 90 along +X.
float heading_of(Vec3 direction);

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
