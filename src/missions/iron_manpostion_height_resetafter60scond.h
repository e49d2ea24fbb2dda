// Puts an object back at a fixed height, keeping where it stands on the ground.
#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace hero_city {

/// The scene binds `PostionReset` to whatever should bring its object back down (nothing in the
/// game's code calls it).
class ironManpostionHeightResetafter60scond final : public Component {
public:
    Vec3 a;  ///< set by the code: the position the last reset moved the object to

    template <class V>
    void visit_fields(V& v) {
        v(a, "a");
    }

    /// World height, in world units, that a reset puts the object at.
    static constexpr float kResetHeight = -4.0f;

    /// Moves the object to its own x and z at height -4 and logs "Postion set".
    void PostionReset();
};

}  // namespace hero_city
