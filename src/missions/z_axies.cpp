// The delayed rotation step, booked once a frame.
#include "missions/z_axies.h"

#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace hero_city {

void ZAxies::update() {
    if (world().delta_time() <= 0.0) return;
    schedule_call(&ZAxies::SetRotation, kDelaySeconds);
}

void ZAxies::SetRotation() {
    SceneObject& o = object();
    const Quat local = o.local_rotation();
    // A turn about the object's own axes composes on the right of its local rotation.
    o.set_local_rotation(local * euler(local.x, local.y, 0.0f));
    log().info("Set Rotation is Zero");
}

}  // namespace hero_city
