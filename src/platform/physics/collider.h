// Colliders: the boxes, spheres and capsules that ray casts hit and trigger volumes are made of.
#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace hero_city {

enum class ColliderShape { Box, Sphere, Capsule };

/// A shape fixed to its object. Sizes are in the object's local units, so the object's world scale
/// stretches them; a sphere, and a capsule across its axis, take the largest scale of the axes they
/// span. Only an enabled collider of an active object takes part in physics: it joins the world's
/// physics when it is enabled and leaves it when it is disabled, deactivated or destroyed (a
/// destroyed object's colliders are passed over from the moment its destruction is asked for).
/// Field changes made in the frame the collider joins the world's physics, or in the next, are seen
/// by the next ray or step; later ones once the collider is next touched: its object or an ancestor
/// moves, turns, scales or changes parent, or the collider is enabled or its object activated again.
class Collider final : public Component {
public:
    ColliderShape shape = ColliderShape::Box;
    bool isTrigger = false;  ///< a trigger volume: reports what enters it and stops nothing
    Vec3 center;             ///< the shape's middle, local units from the object's origin
    Vec3 size{1, 1, 1};      ///< box: full extents along the object's axes, local units
    float radius = 0.5f;     ///< sphere and capsule, local units
    float height = 2.0f;     ///< capsule: end to end, caps included, local units
    int direction = 1;       ///< capsule axis: 0 X, 1 Y, 2 Z

    template <class V>
    void visit_fields(V& v) {
        v(shape, "shape");
        v(isTrigger, "isTrigger");
        v(center, "center");
        v(size, "size");
        v(radius, "radius");
        v(height, "height");
        v(direction, "direction");
    }

protected:
    void on_enable() override;
    void on_disable() override;

private:
    friend class PhysicsWorld;
    void* backend_entry_ = nullptr;  // the physics backend's record while signed up there; not owned
};

}  // namespace hero_city
