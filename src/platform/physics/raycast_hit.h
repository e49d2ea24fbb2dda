// What a ray cast hit: the collider, where, which way its surface faces, and how far along the ray.
#pragma once
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/core/weak_ref.h"
#include "platform/physics/collider.h"

namespace hero_city {

/// A plain record that scripts keep as their last hit. An empty one (no collider) is a miss.
struct RaycastHit {
    WeakRef<Collider> collider;  ///< the collider hit; none after a miss or once it is destroyed
    Vec3 point;                  ///< world position of the hit
    Vec3 normal;                 ///< unit surface normal at the hit, world space
    float distance = 0.0f;       ///< world units from the ray's origin to `point`

    /// The hit collider's own object; nullptr after a miss.
    SceneObject* object() const { return collider ? &collider->object() : nullptr; }

    template <class V>
    void visit_fields(V& v) {
        v(collider, "collider");
        v(point, "point");
        v(normal, "normal");
        v(distance, "distance");
    }
};

}  // namespace hero_city
