// Spinning about one local axis.
#include "missions/object_rotator.h"

#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace hero_city {

void ObjectRotator::start() { OriginalRotate = euler_angles(object().local_rotation()); }

void ObjectRotator::update() {
    // The remainder keeps the angle small over long play, so float steps stay precise: 350 plus 45
    // gives 395, stored as 35.
    rotateDegree = std::fmod(rotateDegree + RotarSpeed * static_cast<float>(world().delta_time()), 360.0f);
    // Starting from the captured angles each frame keeps the other two axes fixed.
    Vec3 angles = OriginalRotate;
    switch (RotateAxis) {
        case Axis::Y:
            angles.y = rotateDegree;
            break;
        case Axis::Z:
            angles.z = rotateDegree;
            break;
        default:
            angles.x = rotateDegree;
            break;
    }
    object().set_local_rotation(euler(angles));
}

}  // namespace hero_city
