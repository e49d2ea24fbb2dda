// Taking hold of a climbable wall, moving on it, and leaving it at the top, at the bottom or by a jump.
#include "kits/character/wall_climber.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/kits/character_health.h"
#include "platform/kits/player_actions.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace hero_city {

namespace {

using capsule_move::flat;
using capsule_move::kNegligible;
using capsule_move::kUp;

// A surface is a wall while its normal leans at most this far from level (sin of 30 degrees).
constexpr float kWallNormalY = 0.5f;
// Ground under a climber: a normal at most 45 degrees from straight up.
constexpr float kGroundNormalY = 0.7f;
// The stick must point into the wall at most 60 degrees off to take hold of it.
constexpr float kIntoWall = 0.5f;
// The wall held on to faces within about 18 degrees of the way it faced when the climb began; round a
// corner the contact turns further, and that is the wall's side edge.
constexpr float kSameWall = 0.95f;
// A push shorter than this is a resting thumb, not a wish to climb.
constexpr float kMinPush = 0.1f;

}  // namespace

void WallClimber::start() {
    if (view.is_none()) view = WeakRef<Camera>(Camera::main(world()));
    if (get_component<CharacterMotion>() == nullptr)
        world().log().error("WallClimber on '", object().name(),
                            "' has no character controller to take over");
}

void WallClimber::on_disable() { exit_climb(); }

void WallClimber::exit_climb() {
    if (climbing_) let_go();
}

void WallClimber::let_go() {
    climbing_ = false;
    if (CharacterMotion* motion = get_component<CharacterMotion>()) motion->release(*this);
    regrab_at_ = world().time() + regrab_seconds;
}

void WallClimber::update() {
    const auto dt = static_cast<float>(world().delta_time());
    PhysicsWorld* physics = world().physics();
    CharacterMotion* motion = get_component<CharacterMotion>();
    if (!(dt > 0.0f) || physics == nullptr || motion == nullptr) return;
    if (climbing_) {
        climb(*motion, *physics, dt);
    } else if (free_to_climb(*motion)) {
        try_to_enter(*motion, *physics);
    }
}

bool WallClimber::free_to_climb(const CharacterMotion& motion) const {
    if (motion.held() || world().time() < regrab_at_) return false;
    const Rigidbody* body = get_component<Rigidbody>();
    if (body != nullptr && body->active_and_enabled() && body->isKinematic) return false;
    const CharacterHealth* health = object().get_component_in_parent<CharacterHealth>();
    return health == nullptr || !health->dead();
}

bool WallClimber::find_wall(const CharacterMotion& motion, PhysicsWorld& physics, Vec3 feet, Vec3 motion_by,
                            RaycastHit& wall) const {
    if (!physics.sweep_capsule(motion.capsule_at(feet), motion_by, &object(), wall)) return false;
    const SceneObject* struck = wall.object();
    return struck != nullptr && struck->compare_tag("FreeClimb") && std::fabs(wall.normal.y) <= kWallNormalY;
}

bool WallClimber::advance(const CharacterMotion& motion, PhysicsWorld& physics, Vec3& feet, Vec3 motion_by,
                          RaycastHit& hit) const {
    const float span = length(motion_by);
    if (span < kNegligible) return false;
    if (!physics.sweep_capsule(motion.capsule_at(feet), motion_by, &object(), hit)) {
        feet = feet + motion_by;
        return false;
    }
    feet = feet + motion_by * (std::max(hit.distance - wall_gap, 0.0f) / span);
    return true;
}

void WallClimber::try_to_enter(CharacterMotion& motion, PhysicsWorld& physics) {
    const Vec3 wish = stick_direction(world(), view.get(), object());
    if (length(wish) < kMinPush) return;
    const Vec3 along = normalized(wish);
    Vec3 feet = object().position();
    RaycastHit wall;
    if (!find_wall(motion, physics, feet, along * reach, wall)) return;
    const Vec3 normal = normalized(flat(wall.normal));
    if (dot(along, normal * -1.0f) < kIntoWall || !clear_of_pull_target(feet)) return;
    // Up to the wall, square to it.
    RaycastHit contact;
    advance(motion, physics, feet, normal * -(reach + wall_gap), contact);
    object().set_position(feet);
    wall_normal_ = normal;
    face_wall();
    motion.hold(*this);
    climbing_ = true;
}

void WallClimber::climb(CharacterMotion& motion, PhysicsWorld& physics, float dt) {
    const PlayerActions* actions = PlayerActions::of(world());
    const CharacterHealth* health = object().get_component_in_parent<CharacterHealth>();
    if (actions == nullptr || actions->pressed(Action::Jump) || (health != nullptr && health->dead())) {
        let_go();
        return;
    }
    const ActionAxes stick = actions->move();
    // Facing the wall: the wall's outward normal turned a quarter to the left is the climber's right.
    const Vec3 right{-wall_normal_.z, 0.0f, wall_normal_.x};
    const Vec3 wish = kUp * stick.y + right * stick.x;
    if (length(wish) < kMinPush) return;

    const Vec3 start = object().position();
    Vec3 feet = start;
    RaycastHit met;
    if (advance(motion, physics, feet, wish * (climb_speed * dt), met) && stick.y < 0.0f &&
        met.normal.y >= kGroundNormalY) {
        object().set_position(feet);
        let_go();  // down at the foot of the wall
        return;
    }
    RaycastHit wall;
    if (find_wall(motion, physics, feet, wall_normal_ * -(reach + wall_gap), wall) &&
        dot(normalized(flat(wall.normal)), wall_normal_) >= kSameWall) {
        feet = feet - wall_normal_ * std::max(wall.distance - wall_gap, 0.0f);
        object().set_position(feet);
        return;
    }
    if (stick.y > 0.0f) {
        step_onto_roof(motion, physics, feet);
        return;
    }
    // Past the side edge of the wall: the hero stays where he still holds on.
    object().set_position(start);
}

void WallClimber::step_onto_roof(CharacterMotion& motion, PhysicsWorld& physics, Vec3 feet) {
    const UprightCapsule capsule = motion.capsule_at(feet);
    RaycastHit met;
    // Clear of the edge first, then in over the roof by the capsule's width.
    advance(motion, physics, feet, kUp * (capsule.radius + wall_gap), met);
    advance(motion, physics, feet, wall_normal_ * -(2.0f * capsule.radius + reach), met);
    object().set_position(feet);
    let_go();
}

void WallClimber::face_wall() { object().set_rotation(euler(0.0f, heading_of(wall_normal_ * -1.0f), 0.0f)); }

}  // namespace hero_city
