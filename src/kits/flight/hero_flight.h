// The flight behaviour of hero 1: the toggle action takes off and lands; in the air the hero flies
// where the move stick and the up and down actions point, and never through a building.
#pragma once
#include "platform/core/math.h"
#include "platform/core/weak_ref.h"
#include "platform/kits/character_health.h"
#include "platform/kits/flight_control.h"
#include "platform/kits/player_actions.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/ui/camera.h"

namespace hero_city {

/// Sits on hero 1's character, whose object's position is the hero's feet. Taking off holds the
/// character's controller (`CharacterMotion`, whose hold switches a body's gravity off) and lifts the
/// hero by `take_off_height`; in the air the move stick flies him across relative to the view's
/// heading, `Jump` up and `Descend` down, `Sprint` faster, all through capsule sweeps that slide along
/// what they meet. Descending onto ground he can stand on lands him; so does the toggle action, which
/// first sets him down on the ground below. Landing gives the character back to its controller, and
/// the body its gravity as it was before the take-off. The toggle action is not read while the game is
/// paused, and nothing moves then. A hero who dies in the air is let go where he is, no longer flying,
/// and falls as his controller falls; a dead hero does not take off. The capsule is the controller's, or
/// `radius` and `height` when the hero has none; with no physics world the hero flies unhindered and lands
/// where he is.
class HeroFlight final : public FlightControl {
public:
    Action toggle_action = Action::Fly;  ///< authored: the action (its key, or its touch button) that toggles
    float take_off_height = 3.0f;        ///< authored: world units of the lift at take-off
    float fly_speed = 8.0f;              ///< authored: world units per second at a full push
    float sprint_speed = 20.0f;          ///< authored: the same while sprinting
    WeakRef<Camera> view;                ///< authored: the camera whose heading the move stick follows
    float radius = 0.4f;                 ///< authored: the capsule's radius when the hero has no controller
    float height = 1.8f;                 ///< authored: the capsule end to end when the hero has no controller

    template <class V>
    void visit_fields(V& v) {
        v(toggle_action, "toggle_action");
        v(take_off_height, "take_off_height");
        v(fly_speed, "fly_speed");
        v(sprint_speed, "sprint_speed");
        v(view, "view");
        v(radius, "radius");
        v(height, "height");
    }

    /// The steepest ground, in degrees, that a descent lands on; steeper slopes are slid along.
    static constexpr float kMaxGroundSlopeDegrees = 45.0f;
    /// World units below the hero that the toggle's landing looks for ground.
    static constexpr float kLandingReach = 1000.0f;

protected:
    void start() override;
    void update() override;
    void take_off() override;
    void land() override;

private:
    /// One frame in the air: the actions' motion, swept; lands when a descent meets the ground.
    void fly(const PlayerActions& actions, float dt);
    /// Moves the feet by `motion`, sliding along what it meets; true when a downward part of it met
    /// ground to stand on.
    bool move(Vec3& feet, Vec3 motion) const;
    bool sweep(Vec3 feet, Vec3 motion, RaycastHit& hit) const;
    UprightCapsule capsule_at(Vec3 feet) const;
    /// The hero's health, on his object or above it; none when he has none.
    CharacterHealth* health() const { return object().get_component_in_parent<CharacterHealth>(); }
    /// Lands the flight at the hero's death; signed up at take-off, once per health.
    void watch_health();

    WeakRef<CharacterHealth> watched_;
};

}  // namespace hero_city
