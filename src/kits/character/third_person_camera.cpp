// Turning the view and placing the camera behind the hero, clear of walls.
#include "kits/character/third_person_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/kits/player_actions.h"
#include "platform/physics/physics_world.h"

namespace hero_city {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr char kHeroTag[] = "Player";

float radians(float degrees) { return degrees * kPi / 180.0f; }

/// Sweeps a ball of `radius` from `from` to `to` past the hero's own colliders; where it stops.
Vec3 clear_point(PhysicsWorld& physics, Vec3 from, Vec3 to, float radius, const SceneObject& hero) {
    const Vec3 motion = to - from;
    RaycastHit hit;
    // A capsule whose height is twice its radius has no straight part, so this sweeps a ball.
    if (!physics.sweep_capsule(UprightCapsule{from, radius, 2.0f * radius}, motion, &hero, hit)) return to;
    return from + normalized(motion) * hit.distance;
}

}  // namespace

// The view starts out behind the hero by taking his heading, which replaces an authored `yaw`;
// with no hero yet, the authored one stays.
void ThirdPersonCamera::start() {
    if (SceneObject* hero = find_hero()) yaw = hero->euler_angles().y;
}

// An active `target` wins, then the hero followed last, and the tag is searched only when both
// fail. The result is stored even when null, so `followed()` never names a stale hero.
SceneObject* ThirdPersonCamera::find_hero() {
    SceneObject* hero = target.get();
    if (hero == nullptr || !hero->active_in_hierarchy()) {
        hero = followed_.get();
        if (hero == nullptr || !hero->active_in_hierarchy() || hero->doomed())
            hero = world().find_with_tag(kHeroTag);
    }
    followed_ = WeakRef<SceneObject>(hero);
    return hero;
}

void ThirdPersonCamera::late_update() {
    SceneObject* hero = find_hero();
    if (hero == nullptr) return;
    if (world().delta_time() > 0.0) turn();
    place(*hero);
}

void ThirdPersonCamera::turn() {
    const PlayerActions* actions = PlayerActions::of(world());
    if (actions == nullptr) return;
    const ActionAxes look = actions->look();
    // `fmod` keeps the sign: from 5, a look of -15 gives -10, which the next line makes 350,
    // keeping yaw from 0 up to 360.
    yaw = std::fmod(yaw + look.x, 360.0f);
    if (yaw < 0.0f) yaw += 360.0f;
    // `min_pitch` must not exceed `max_pitch`, or the clamp is undefined.
    pitch = std::clamp(pitch + look.y, min_pitch, max_pitch);
}

void ThirdPersonCamera::place(const SceneObject& hero) {
    const float y = radians(yaw);
    const float p = radians(pitch);
    // At yaw 90 and pitch 0 this is +X, and `right` is -Z.
    const Vec3 forward{std::cos(p) * std::sin(y), std::sin(p), std::cos(p) * std::cos(y)};
    const Vec3 right{std::cos(y), 0.0f, -std::sin(y)};
    const Vec3 head = hero.position() + Vec3{0.0f, pivot_height, 0.0f};
    Vec3 pivot = head + right * shoulder_offset;
    Vec3 camera = pivot - forward * distance;
    if (PhysicsWorld* physics = world().physics()) {
        // The shoulder is cleared first, from the head: beside a wall the offset pivot could lie
        // inside or past it, and the sweep back would then start on the wrong side.
        pivot = clear_point(*physics, head, pivot, clearance, hero);
        camera = clear_point(*physics, pivot, pivot - forward * distance, clearance, hero);
    }
    // Pitch up is a turn about the right-hand axis the other way round.
    object().set_rotation(euler(-pitch, yaw, 0.0f));
    object().set_position(camera);
}

}  // namespace hero_city
