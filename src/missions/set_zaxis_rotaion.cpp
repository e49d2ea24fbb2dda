// Clearing an object's roll.
#include "missions/set_zaxis_rotaion.h"

#include "platform/core/scene_object.h"

namespace hero_city {

void setZaxisRotaion::awake() {
    schedule_repeating_call(&setZaxisRotaion::setRotaionZ, 0.0, kIntervalSeconds);
}

void setZaxisRotaion::setRotaionZ() {
    // All three angles are written back together, so (10, 90, 30) becomes (10, 90, 0); position is
    // untouched.
    const Vec3 angles = object().euler_angles();
    object().set_euler_angles(Vec3{angles.x, angles.y, 0.0f});
}

}  // namespace hero_city
