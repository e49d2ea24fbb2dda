// Collider dimensions in world units, and the Bullet shapes made from them.
#include "backends/bullet/bullet_shape_plan.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace hero_city {

namespace {

// Bullet keeps a margin inside boxes and cannot make shapes of no extent; authored sizes of 0, below
// 0 or not a number become this many world units.
constexpr float kMinExtent = 0.001f;
constexpr float kBoxMargin = 0.04f;

/// A usable extent: its magnitude, or kMinExtent when that is too small or not a number.
float extent(float value, bool& replaced) {
    const float magnitude = std::fabs(value);
    if (magnitude >= kMinExtent && std::isfinite(magnitude)) return magnitude;
    replaced = true;
    return kMinExtent;
}

float max_of(float a, float b) { return std::max(a, b); }

// Relative: well above the rounding of a scale computed through a few turns, well below any scale
// an author sets on purpose.
constexpr float kSameExtent = 1e-5f;

bool close(float a, float b) {
    return std::fabs(a - b) <= kSameExtent * std::max(std::fabs(a), std::fabs(b));
}

}  // namespace

BulletShapePlan BulletShapePlan::of(const Collider& collider, Vec3 world_scale) {
    BulletShapePlan plan;
    plan.shape = collider.shape;
    bool replaced = false;
    const Vec3 scale{extent(world_scale.x, replaced), extent(world_scale.y, replaced),
                     extent(world_scale.z, replaced)};
    switch (collider.shape) {
        case ColliderShape::Box:
            plan.dimensions = Vec3{extent(collider.size.x * scale.x, replaced) * 0.5f,
                                   extent(collider.size.y * scale.y, replaced) * 0.5f,
                                   extent(collider.size.z * scale.z, replaced) * 0.5f};
            break;
        case ColliderShape::Sphere:
            plan.dimensions.x = extent(collider.radius * max_of(scale.x, max_of(scale.y, scale.z)), replaced);
            break;
        case ColliderShape::Capsule: {
            plan.axis = collider.direction;
            if (plan.axis < 0 || plan.axis > 2) {
                plan.direction_replaced = true;
                plan.axis = 1;
            }
            const float along = plan.axis == 0 ? scale.x : plan.axis == 1 ? scale.y : scale.z;
            const float across = plan.axis == 0   ? max_of(scale.y, scale.z)
                                 : plan.axis == 1 ? max_of(scale.x, scale.z)
                                                  : max_of(scale.x, scale.y);
            const float radius = extent(collider.radius * across, replaced);
            const float full_height = extent(collider.height * along, replaced);
            plan.dimensions.x = radius;
            plan.dimensions.y = std::max(full_height - 2.0f * radius, 0.0f);
            break;
        }
    }
    plan.extent_replaced = replaced;
    return plan;
}

bool BulletShapePlan::same_shape(const BulletShapePlan& other) const {
    return shape == other.shape && axis == other.axis && close(dimensions.x, other.dimensions.x) &&
           close(dimensions.y, other.dimensions.y) && close(dimensions.z, other.dimensions.z);
}

std::unique_ptr<btCollisionShape> BulletShapePlan::make() const {
    switch (shape) {
        case ColliderShape::Box: {
            auto box = std::make_unique<btBoxShape>(to_bt(dimensions));
            // The margin lies inside the box; a thin box needs a thinner one.
            const float smallest = std::min({dimensions.x, dimensions.y, dimensions.z});
            box->setMargin(std::min(kBoxMargin, smallest * 0.5f));
            return box;
        }
        case ColliderShape::Sphere:
            return std::make_unique<btSphereShape>(dimensions.x);
        case ColliderShape::Capsule:
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(dimensions.x, dimensions.y);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(dimensions.x, dimensions.y);
            return std::make_unique<btCapsuleShape>(dimensions.x, dimensions.y);
    }
    return nullptr;
}

bool BulletShapePlan::contains(const btTransform& pose, const btVector3& point) const {
    const btVector3 local = pose.invXform(point);
    switch (shape) {
        case ColliderShape::Box:
            return std::fabs(local.x()) <= dimensions.x && std::fabs(local.y()) <= dimensions.y &&
                   std::fabs(local.z()) <= dimensions.z;
        case ColliderShape::Sphere:
            return local.length2() <= dimensions.x * dimensions.x;
        case ColliderShape::Capsule: {
            // Distance from the segment between the caps' centres.
            const btScalar half = dimensions.y * 0.5f;
            btVector3 nearest = local;
            for (int i = 0; i < 3; ++i)
                nearest[i] = i == axis ? std::clamp(local[i], -half, half) : btScalar(0);
            return (local - nearest).length2() <= dimensions.x * dimensions.x;
        }
    }
    return false;
}

void BulletShapePlan::log_new_problems(const Collider& collider, const BulletShapePlan& before) const {
    Log& log = collider.world().log();
    if (extent_replaced && !before.extent_replaced)
        log.warning("The collider on '", collider.object().name(),
                    "' has a size or scale of 0, below 0 or not a number; using ", kMinExtent);
    if (direction_replaced && !before.direction_replaced)
        log.warning("The collider on '", collider.object().name(), "' has capsule direction ",
                    collider.direction, "; using 1 (Y)");
}

}  // namespace hero_city
