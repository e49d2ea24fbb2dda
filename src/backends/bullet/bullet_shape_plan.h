// The Bullet shape a collider stands for at its object's current scale, and its conversions.
#pragma once
#include <memory>

#include <btBulletCollisionCommon.h>

#include "platform/core/math.h"
#include "platform/physics/collider.h"

namespace hero_city {

inline btVector3 to_bt(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion to_bt(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Vec3 to_vec3(const btVector3& v) { return Vec3{v.x(), v.y(), v.z()}; }

/// A collider's dimensions in world units, made once per push and compared with the last one, so
/// a Bullet shape is only made again when something changed.
struct BulletShapePlan {
    ColliderShape shape = ColliderShape::Box;
    Vec3 dimensions;  ///< box: half extents; sphere: x = radius; capsule: x = radius, y = cylinder length
    int axis = 1;     ///< capsule axis: 0 X, 1 Y, 2 Z
    bool extent_replaced = false;     ///< a size or scale of 0, below 0 or not a number was replaced
    bool direction_replaced = false;  ///< a capsule direction outside 0..2 was replaced by 1

    /// The collider's authored size stretched by `world_scale` (the object's lossy scale).
    static BulletShapePlan of(const Collider& collider, Vec3 world_scale);
    /// A new shape; Bullet's own allocator holds it.
    std::unique_ptr<btCollisionShape> make() const;
    /// Whether the shape placed at `pose` holds `point` (its surface included).
    bool contains(const btTransform& pose, const btVector3& point) const;
    /// A warning naming the collider's object for each value replaced here but not in `before`, so
    /// a lasting fault is told once.
    void log_new_problems(const Collider& collider, const BulletShapePlan& before) const;

    /// The same kind and axis, and dimensions within a rounding error: a turning object's world
    /// scale comes back as 1 give or take a few float steps, which is no new shape.
    bool same_shape(const BulletShapePlan& other) const;
};

}  // namespace hero_city
