// The character kit's wall climb: a hero pushed against a wall tagged "FreeClimb" takes hold of it,
// climbs up, down and sideways with the move stick, lets go with the jump action, and steps onto the
// roof at the top.
#pragma once
#include "platform/core/math.h"
#include "platform/core/weak_ref.h"
#include "platform/kits/character_motion.h"
#include "platform/kits/wall_climb.h"
#include "platform/physics/raycast_hit.h"
#include "platform/ui/camera.h"

namespace hero_city {

/// Sits on a hero's character beside its controller (`CharacterMotion`), which it holds while
/// climbing. A climb begins when the move stick pushes the hero into an upright collider tagged
/// "FreeClimb" no further than `reach` away, while nothing else holds or carries him (a flight, the
/// web's pull), he is alive, `regrab_seconds` have passed since he last let go, and he is clear of the
/// web's pull target. On the wall, facing it a `wall_gap` away, the stick's forward push climbs up and
/// its side push moves him along the wall at `climb_speed`; the wall's side edge (a corner included) stops
/// him, ground under him while climbing down lets go, and climbing past the top steps him onto the roof. The
/// jump action lets go. Nothing happens at time scale 0.
class WallClimber final : public WallClimb {
public:
    WeakRef<Camera> view;         ///< authored: the camera whose heading the move stick follows
    float climb_speed = 2.5f;     ///< authored: world units per second at a full push
    float reach = 0.3f;           ///< authored: world units between the capsule and a wall it takes hold of
    float wall_gap = 0.05f;       ///< authored: world units kept between the capsule and the wall
    float regrab_seconds = 0.5f;  ///< authored: game seconds after letting go before the next climb

    template <class V>
    void visit_fields(V& v) {
        v(view, "view");
        v(climb_speed, "climb_speed");
        v(reach, "reach");
        v(wall_gap, "wall_gap");
        v(regrab_seconds, "regrab_seconds");
    }

    bool climb_entered() const override { return climbing_; }
    void exit_climb() override;
    /// The outward direction, flat, of the wall held on to since the climb began; meaningful while climbing.
    Vec3 wall_normal() const { return wall_normal_; }

protected:
    void start() override;
    void update() override;
    void on_disable() override;

private:
    bool free_to_climb(const CharacterMotion& motion) const;
    void try_to_enter(CharacterMotion& motion, PhysicsWorld& physics);
    void climb(CharacterMotion& motion, PhysicsWorld& physics, float dt);
    /// Over the top edge and onto what lies behind it; the controller takes over there.
    void step_onto_roof(CharacterMotion& motion, PhysicsWorld& physics, Vec3 feet);
    /// The climbable wall that a sweep from `feet` by `motion` meets, if any.
    bool find_wall(const CharacterMotion& motion, PhysicsWorld& physics, Vec3 feet, Vec3 motion_by,
                   RaycastHit& wall) const;
    /// Moves the feet by `motion` up to what it meets; what it met, if anything, is in `hit`.
    bool advance(const CharacterMotion& motion, PhysicsWorld& physics, Vec3& feet, Vec3 motion_by,
                 RaycastHit& hit) const;
    void face_wall();
    void let_go();

    bool climbing_ = false;
    Vec3 wall_normal_;
    double regrab_at_ = 0.0;  // game time from which a climb may begin again
};

}  // namespace hero_city
