// Physics bodies: what moves an object by gravity and by its own velocity.
#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace hero_city {

/// Moves its object at every physics step while enabled and active: a body that is not kinematic
/// gains gravity (when it uses it) and travels by its velocity, and its solid colliders (those on
/// its object and below, up to a further body) are pushed out of other solid colliders. A
/// kinematic body is moved by scripts only. Nothing moves at time scale 0.
class Rigidbody final : public Component {
public:
    bool useGravity = true;
    bool isKinematic = false;  ///< moved by scripts only; gravity and velocity leave it where it is
    Vec3 velocity;             ///< world units per second
    float mass = 1.0f;         ///< kilograms; must be above 0

    /// Changes the velocity by `impulse` / `mass` (impulse in kilogram world units per second).
    /// A mass of 0 or below, or a kinematic body: a warning naming the object, and nothing changes.
    void add_impulse(Vec3 impulse);

    template <class V>
    void visit_fields(V& v) {
        v(useGravity, "useGravity");
        v(isKinematic, "isKinematic");
        v(velocity, "velocity");
        v(mass, "mass");
    }

protected:
    void on_enable() override;
    void on_disable() override;
};

}  // namespace hero_city
