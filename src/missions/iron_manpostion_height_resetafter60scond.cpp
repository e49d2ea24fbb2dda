// Bringing an object back to its fixed height.
#include "missions/iron_manpostion_height_resetafter60scond.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace hero_city {

void ironManpostionHeightResetafter60scond::PostionReset() {
    const Vec3 here = object().position();
    a = Vec3{here.x, kResetHeight, here.z};
    object().set_position(a);
    log().info("Postion set");
}

}  // namespace hero_city
