// The character kit's controller: a capsule that walks and runs where the player pushes the move
// stick, relative to the view's heading; jumps, falls, climbs steps and gentle slopes, and slides
// along walls.
#pragma once
#include "platform/core/component.h"
#include "platform/core/component_look_up.h"
#include "platform/core/math.h"
#include "platform/core/weak_ref.h"
#include "platform/kits/character_motion.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/ui/camera.h"

namespace hero_city {

class CharacterBrain;
class Rigidbody;

/// The signed turn from one heading to another the short way round, -180..180 degrees.
float turn_between(float from_degrees, float to_degrees);

/// Sits on a hero's character and moves its object, whose position is the character's feet: the
/// capsule stands on it, `height` tall. It reads the frame's actions (move, sprint, jump) in its
/// update, or the orders of the `CharacterBrain` on its object when it has one (an enemy), and moves
/// through the physics world's capsule sweeps, so it never passes through a solid collider; trigger
/// volumes and the character's own colliders (on its object and below) never stop it. The view whose
/// heading turns the move stick is `view`, or else the main camera found when the controller starts,
/// or else the character's own heading. A dead character (its `CharacterHealth` reads dead) stops
/// taking orders and still falls. While a `Rigidbody` on its object is kinematic something else
/// carries the character (the web's pull), and the controller leaves it where it is put; while it is
/// not, the controller keeps the body's velocity at zero, so the body adds no fall of its own. While
/// another behaviour holds it (`CharacterMotion::hold`: a flight, a wall climb) it neither walks nor
/// falls either. Nothing moves at time scale 0.
class CharacterController final : public CharacterMotion {
public:
    WeakRef<Camera> view;                    ///< authored: the camera whose heading the move stick follows
    float radius = 0.4f;                     ///< authored: the capsule's radius, world units
    float height = 1.8f;                     ///< authored: the capsule end to end, world units
    float walk_speed = 4.0f;                 ///< authored: world units per second at a full push
    float run_speed = 7.5f;                  ///< authored: the same while sprinting
    float jump_speed = 5.5f;                 ///< authored: upward speed at take-off, world units per second
    float gravity = 9.81f;                   ///< authored: world units per second squared while in the air
    float step_height = 0.35f;               ///< authored: the highest ledge walked up without a jump
    float max_slope_degrees = 45.0f;         ///< authored: the steepest ground stood on; steeper slides off
    float turn_degrees_per_second = 720.0f;  ///< authored: how fast the character turns to where it walks

    template <class V>
    void visit_fields(V& v) {
        v(view, "view");
        v(radius, "radius");
        v(height, "height");
        v(walk_speed, "walk_speed");
        v(run_speed, "run_speed");
        v(jump_speed, "jump_speed");
        v(gravity, "gravity");
        v(step_height, "step_height");
        v(max_slope_degrees, "max_slope_degrees");
        v(turn_degrees_per_second, "turn_degrees_per_second");
    }

    /// Standing on ground no steeper than `max_slope_degrees`.
    bool grounded() const { return grounded_; }
    /// World units per second: the walk of the last frame and the speed of a jump or fall.
    Vec3 velocity() const { return velocity_; }
    /// The capsule standing at `feet`.
    UprightCapsule capsule_at(Vec3 feet) const override;

protected:
    void start() override;
    void update() override;

private:
    /// What the character is asked to do this frame.
    struct Wish {
        Vec3 direction;  // across the ground, at most 1 long
        bool sprint = false;
        bool jump = false;
        Vec3 face;  // where to turn while standing; zero = keep the heading
    };
    Wish wished() const;
    /// `body` (the character's own, or none) is kinematic: something else carries the character.
    static bool carried_by(const Rigidbody* body);
    bool can_act() const;
    /// Walks the whole `stride` at once when nothing stands in the way; false (feet kept) otherwise.
    bool clear_way(PhysicsWorld& physics, Vec3& feet, Vec3 stride) const;
    /// Climbs by at most `rise` (stopped by a ceiling); how much it rose.
    float rise(PhysicsWorld& physics, Vec3& feet, float rise) const;
    /// Walks by `motion`, sliding along what it meets.
    void slide(PhysicsWorld& physics, Vec3& feet, Vec3 motion) const;
    /// Sinks by at most `drop`, sliding down slopes too steep to stand on; true when it lands on
    /// ground it can stand on.
    bool sink(PhysicsWorld& physics, Vec3& feet, float drop, bool slide_down_steep);
    /// Whether what the sweep `hit` at `feet` is ground to stand on.
    bool stands_on(PhysicsWorld& physics, Vec3 feet, const RaycastHit& hit) const;
    bool walkable(Vec3 normal) const;
    void turn_towards(Vec3 direction, float dt);
    bool sweep(PhysicsWorld& physics, Vec3 feet, Vec3 motion, RaycastHit& hit) const;

    Vec3 velocity_;
    bool grounded_ = false;
    bool warned_bad_shape_ = false;
    float highest_edge_ = 0.0f;  // world height of the highest step edge this frame may stand on
    mutable ComponentLookUp<CharacterBrain, LookUpReach::Own> brain_;
};

}  // namespace hero_city
