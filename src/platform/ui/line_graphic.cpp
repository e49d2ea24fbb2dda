// Setting and reading a line's two points.
#include "platform/ui/line_graphic.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace hero_city {

// Accepts 0 to kPointCount - 1, so a caller that gets true may read any index other than 0 as
// point 1; -1 and 2 are both logged and refused.
bool LineGraphic::valid_index(int index) const {
    if (index >= 0 && index < kPointCount) return true;
    world().log().warning("LineGraphic of '", object().name(), "' has no point ", index);
    return false;
}

void LineGraphic::set_position(int index, Vec3 point) {
    if (!valid_index(index)) return;
    (index == 0 ? start : end) = point;
}

Vec3 LineGraphic::position(int index) const {
    if (!valid_index(index)) return Vec3{};
    return index == 0 ? start : end;
}

}  // namespace hero_city
