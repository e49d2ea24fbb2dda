// Spins an object about one of its local axes: signs, coins, pick-up markers.
#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace hero_city {

/// The local axis an `ObjectRotator` spins about.
enum class Axis { X = 0, Y = 1, Z = 2 };

/// The other two angles stay at the values the object had when the script started.
class ObjectRotator final : public Component {
public:
    Axis RotateAxis = Axis::X;  ///< authored; any value other than Y and Z spins about X
    float RotarSpeed = 0.0f;    ///< authored, degrees per game second; negative spins the other way
    float rotateDegree = 0.0f;  ///< the spin angle, degrees, in (-360, 360), sign of the spin
    Vec3 OriginalRotate;        ///< local Euler angles in degrees, captured at start

    template <class V>
    void visit_fields(V& v) {
        v(RotateAxis, "RotateAxis");
        v(RotarSpeed, "RotarSpeed");
        v(rotateDegree, "rotateDegree");
        v(OriginalRotate, "OriginalRotate");
    }

protected:
    void start() override;
    void update() override;
};

}  // namespace hero_city
