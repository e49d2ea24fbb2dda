// Ray cast arguments are checked once here, so every physics world sees only usable rays.
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/collider.h"

namespace hero_city {

namespace {
// The public queries answer unusable arguments with a miss or a zero move and pass the rest to the
// backend's virtual functions. Both casts reset `hit` first, so a refused query leaves no earlier
// result in it. Colliders carry the backend's record as a plain pointer, reached through the two
// static accessors.
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A height of exactly twice the radius passes: the capsule is then a sphere.
bool usable(const UprightCapsule& c) {
    return finite(c.center) && c.radius > 0.0f && std::isfinite(c.radius) && std::isfinite(c.height) &&
           c.height >= 2.0f * c.radius;
}

}  // namespace

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float max_distance, RaycastHit& hit,
                           LayerMask layers) {
    hit = RaycastHit{};
    const Vec3 unit = normalized(direction);
    // Written as a negated `>` so that a NaN length is refused too; `<= 0.0f` would let it
    // through.
    if (!finite(origin) || !finite(direction) || unit == Vec3{} || !(max_distance > 0.0f)) return false;
    return cast_ray(origin, unit, std::min(max_distance, kMaxRayLength), layers, hit);
}

bool PhysicsWorld::sweep_capsule(const UprightCapsule& capsule, Vec3 motion, const SceneObject* ignore,
                                 RaycastHit& hit, LayerMask layers) {
    hit = RaycastHit{};
    if (!usable(capsule) || !finite(motion) || motion == Vec3{}) return false;
    // Unlike a ray's direction, `motion` keeps its length, which is how far the capsule travels.
    return cast_capsule(capsule, motion, ignore, layers, hit);
}

Vec3 PhysicsWorld::capsule_push_out(const UprightCapsule& capsule, const SceneObject* ignore,
                                    LayerMask layers) {
    if (!usable(capsule)) return Vec3{};
    return push_capsule_out(capsule, ignore, layers);
}

void* PhysicsWorld::backend_entry(const Collider& collider) { return collider.backend_entry_; }

void PhysicsWorld::set_backend_entry(Collider& collider, void* entry) { collider.backend_entry_ = entry; }

}  // namespace hero_city
