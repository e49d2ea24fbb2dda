// Ray cast arguments are checked once here, so every physics world sees only usable rays.
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/collider.h"

namespace hero_city {

namespace {
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float max_distance, RaycastHit& hit,
                           LayerMask layers) {
    hit = RaycastHit{};
    const Vec3 unit = normalized(direction);
    if (!finite(origin) || !finite(direction) || unit == Vec3{} || !(max_distance > 0.0f)) return false;
    return cast_ray(origin, unit, std::min(max_distance, kMaxRayLength), layers, hit);
}

void* PhysicsWorld::backend_entry(const Collider& collider) { return collider.backend_entry_; }

void PhysicsWorld::set_backend_entry(Collider& collider, void* entry) { collider.backend_entry_ = entry; }

}  // namespace hero_city
