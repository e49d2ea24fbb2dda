// A line drawn between two world points: the hero's beam and web.
#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace hero_city {

/// Drawn while enabled and its object active. The points are world positions, in world units; they
/// do not follow the object.
class LineGraphic final : public Component {
public:
    static constexpr int kPointCount = 2;

    Vec3 start;  ///< point 0
    Vec3 end;    ///< point 1

    /// Point 0 is `start`, point 1 `end`. Any other index: a warning naming the object, and nothing.
    void set_position(int index, Vec3 point);
    /// Any other index than 0 or 1: a warning naming the object, and the origin.
    Vec3 position(int index) const;

    template <class V>
    void visit_fields(V& v) {
        v(start, "start");
        v(end, "end");
    }

private:
    bool valid_index(int index) const;
};

}  // namespace hero_city
