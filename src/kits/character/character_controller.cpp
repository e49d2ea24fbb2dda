// One frame of a character's walk: out of anything it was pushed into, up, across with a step's
// lift, and down onto the ground again.
#include "kits/character/character_controller.h"

#include <algorithm>
#include <cmath>

#include "kits/character/character_brain.h"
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
using capsule_move::kSkin;
using capsule_move::kSlideIterations;
using capsule_move::kUp;

constexpr float kPi = 3.14159265358979f;
// The ray that looks at the face under a step's edge starts this far inside the edge and above it.
constexpr float kEdgeProbeInset = 0.02f;
constexpr float kEdgeProbeAbove = 0.05f;
// An edge stood on lies at least this part of the radius below the middle of the capsule's foot.
constexpr float kEdgeBelowFoot = 0.1f;

}  // namespace

float turn_between(float from_degrees, float to_degrees) {
    float d = std::fmod(to_degrees - from_degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

UprightCapsule CharacterController::capsule_at(Vec3 feet) const {
    return UprightCapsule{feet + kUp * (height * 0.5f), radius, height};
}

void CharacterController::start() {
    if (view.is_none()) view = WeakRef<Camera>(Camera::main(world()));
    if (world().physics() == nullptr)
        world().log().error("CharacterController on '", object().name(), "' has no physics world to walk in");
    if (!(radius > 0.0f) || !(height >= 2.0f * radius)) {
        world().log().error("CharacterController on '", object().name(), "' has a capsule of radius ", radius,
                            " and height ", height, "; it stands still");
        warned_bad_shape_ = true;
    }
}

bool CharacterController::carried_by(const Rigidbody* body) {
    return body != nullptr && body->active_and_enabled() && body->isKinematic;
}

bool CharacterController::can_act() const {
    const CharacterHealth* health = object().get_component_in_parent<CharacterHealth>();
    return health == nullptr || !health->dead();
}

void CharacterController::update() {
    const auto dt = static_cast<float>(world().delta_time());
    PhysicsWorld* physics = world().physics();
    Rigidbody* body = get_component<Rigidbody>();
    if (!(dt > 0.0f) || physics == nullptr || warned_bad_shape_ || carried_by(body)) return;
    if (held()) {
        // Whoever holds the character moves it; once let go it starts from rest and looks for ground.
        velocity_ = Vec3{};
        grounded_ = false;
        return;
    }
    // A body left free on the character (the web lets go of it so) would fall by gravity a second
    // time: the controller's own walk and fall are all the motion it gets.
    if (body != nullptr) body->velocity = Vec3{};

    const Wish wish = can_act() ? wished() : Wish{};
    const Vec3 walk = wish.direction * (wish.sprint ? run_speed : walk_speed);

    if (grounded_) {
        velocity_.y = 0.0f;
        if (wish.jump) velocity_.y = jump_speed;
    } else {
        velocity_.y -= gravity * dt;
    }
    velocity_.x = walk.x;
    velocity_.z = walk.z;

    Vec3 feet = object().position();
    feet = feet + physics->capsule_push_out(capsule_at(feet), &object());
    const bool was_grounded = grounded_ && velocity_.y <= 0.0f;
    highest_edge_ = feet.y + step_height + kSkin;

    if (velocity_.y > 0.0f) {
        const float wanted = velocity_.y * dt;
        if (rise(*physics, feet, wanted) < wanted - kNegligible) velocity_.y = 0.0f;  // a ceiling
    }
    // Only a walk meets steps: standing on the ground, the sweep up and back down is spared.
    const bool walking = length(flat(velocity_)) > kNegligible;
    const Vec3 stride = flat(velocity_) * dt;
    if (was_grounded && walking && clear_way(*physics, feet, stride)) {
        // Nothing at foot height, so no step to climb: the probe below finds the ground.
        grounded_ = false;
    } else {
        const float lift = was_grounded && walking ? rise(*physics, feet, step_height) : 0.0f;
        slide(*physics, feet, stride);
        const float fall = velocity_.y < 0.0f ? -velocity_.y * dt : 0.0f;
        grounded_ = sink(*physics, feet, lift + fall, true);
    }
    // Down a stair or a slope it keeps its feet on the ground rather than leaving it for a moment.
    if (!grounded_ && was_grounded) {
        Vec3 probe = feet;
        if (sink(*physics, probe, step_height, false)) {
            feet = probe;
            grounded_ = true;
        }
    }
    if (grounded_) velocity_.y = 0.0f;

    object().set_position(feet);
    turn_towards(length(wish.direction) > kNegligible ? wish.direction : wish.face, dt);
}

CharacterController::Wish CharacterController::wished() const {
    // A character with a brain is the brain's alone: the player's stick moves only the hero.
    if (const CharacterBrain* brain = brain_.of(object())) {
        if (!brain->enabled()) return Wish{};
        const CharacterOrders& orders = brain->orders();
        Vec3 direction = flat(orders.move);
        if (length(direction) > 1.0f) direction = normalized(direction);
        return Wish{direction, orders.sprint, false, flat(orders.face)};
    }
    const PlayerActions* actions = PlayerActions::of(world());
    if (actions == nullptr) return Wish{};
    return Wish{stick_direction(world(), view.get(), object()), actions->held(Action::Sprint),
                actions->pressed(Action::Jump), Vec3{}};
}

bool CharacterController::sweep(PhysicsWorld& physics, Vec3 feet, Vec3 motion, RaycastHit& hit) const {
    return physics.sweep_capsule(capsule_at(feet), motion, &object(), hit);
}

bool CharacterController::clear_way(PhysicsWorld& physics, Vec3& feet, Vec3 stride) const {
    RaycastHit hit;
    if (sweep(physics, feet, stride, hit)) return false;
    feet = feet + stride;
    return true;
}

float CharacterController::rise(PhysicsWorld& physics, Vec3& feet, float rise_by) const {
    if (!(rise_by > 0.0f)) return 0.0f;
    RaycastHit hit;
    const float risen =
        sweep(physics, feet, kUp * rise_by, hit) ? std::max(hit.distance - kSkin, 0.0f) : rise_by;
    feet.y += risen;
    return risen;
}

void CharacterController::slide(PhysicsWorld& physics, Vec3& feet, Vec3 motion) const {
    const Vec3 intended = motion;
    for (int i = 0; i < kSlideIterations && length(motion) > kNegligible; ++i) {
        RaycastHit hit;
        if (!sweep(physics, feet, motion, hit)) {
            feet = feet + motion;
            return;
        }
        const float span = length(motion);
        const float travel = std::max(hit.distance - kSkin, 0.0f);
        const Vec3 along = motion * (1.0f / span);
        feet = feet + along * travel;
        // What is left runs along the wall: a wall is upright to a walker, whatever its slope.
        Vec3 wall = normalized(flat(hit.normal));
        if (wall == Vec3{}) return;
        const Vec3 left = along * (span - travel);
        motion = left - wall * dot(left, wall);
        // Into a corner: the slide would turn back against the walk.
        if (dot(motion, intended) <= 0.0f) return;
    }
}

bool CharacterController::sink(PhysicsWorld& physics, Vec3& feet, float drop, bool slide_down_steep) {
    Vec3 motion = kUp * -drop;
    for (int i = 0; i < kSlideIterations && length(motion) > kNegligible; ++i) {
        RaycastHit hit;
        if (!sweep(physics, feet, motion, hit)) {
            feet = feet + motion;
            return false;
        }
        const float span = length(motion);
        const float travel = std::max(hit.distance - kSkin, 0.0f);
        const Vec3 along = motion * (1.0f / span);
        feet = feet + along * travel;
        if (stands_on(physics, feet, hit)) return true;
        if (!slide_down_steep) return false;
        // Too steep to stand on: what is left of the fall runs down the slope.
        const Vec3 left = along * (span - travel);
        motion = left - hit.normal * dot(left, hit.normal);
    }
    return false;
}

bool CharacterController::stands_on(PhysicsWorld& physics, Vec3 feet, const RaycastHit& hit) const {
    if (walkable(hit.normal)) return true;
    // On the edge of a step the sweep reports the edge's rounding, as steep as the capsule's side;
    // the face just inside the edge tells what the foot stands on.
    // Only an edge under the foot: one level with the foot's middle is a wall the capsule sank along.
    const Vec3 foot = feet + kUp * radius;
    if (foot.y - hit.point.y < kEdgeBelowFoot * radius) return false;
    const Vec3 inward = normalized(flat(hit.point - foot));
    if (inward == Vec3{}) return false;
    const Vec3 from = hit.point + inward * kEdgeProbeInset + kUp * kEdgeProbeAbove;
    RaycastHit face;
    if (!physics.raycast(from, -kUp, 2.0f * kEdgeProbeAbove, face)) return false;
    // An edge higher than a step from where the frame began is a ledge the capsule's round foot rode.
    return face.collider == hit.collider && walkable(face.normal) && face.point.y <= highest_edge_;
}

bool CharacterController::walkable(Vec3 normal) const {
    return normal.y >= std::cos(max_slope_degrees * kPi / 180.0f) - kNegligible;
}

void CharacterController::turn_towards(Vec3 direction, float dt) {
    if (length(direction) < kNegligible) return;
    const float now = object().euler_angles().y;
    const float turn = turn_between(now, heading_of(direction));
    const float step = turn_degrees_per_second * dt;
    object().set_rotation(euler(0.0f, now + std::clamp(turn, -step, step), 0.0f));
}

}  // namespace hero_city
