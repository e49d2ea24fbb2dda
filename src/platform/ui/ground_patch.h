// A piece of the ground with a look of its own (a city block's pavement) that nothing stands on or hits.
#pragma once
#include "platform/core/component.h"

namespace hero_city {

/// A level rectangle centred on its object's position, its sides along the world's x and z axes; it
/// is only seen: it has no collider, so walking, falling and rays all meet the ground under it.
class GroundPatch final : public Component {
public:
    float width = 1.0f;  ///< authored: along x, world units
    float depth = 1.0f;  ///< authored: along z, world units

    template <class V>
    void visit_fields(V& v) {
        v(width, "width");
        v(depth, "depth");
    }
};

}  // namespace hero_city
