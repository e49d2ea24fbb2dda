// A group of on-screen controls with one opacity, an interactable flag and a touch-catching flag.
#pragma once
#include "platform/core/component.h"

namespace hero_city {

class SceneObject;

/// Applies to every widget on its object and below. A group that does not catch touches lets them
/// through to what lies below, so its buttons cannot be pressed.
class ControlGroup final : public Component {
public:
    bool interactable = true;
    bool catches_touches = true;

    float opacity() const { return opacity_; }
    /// Clamped to 0..1; NaN is stored as 0.
    void set_opacity(float opacity);

    template <class V>
    void visit_fields(V& v) {
        v(opacity_, "alpha");
        v(interactable, "interactable");
        v(catches_touches, "blocksRaycasts");
    }

private:
    float opacity_ = 1.0f;
};

/// Whether a touch on `object` reaches it: every enabled control group on it or above it is
/// interactable and catches touches.
bool touches_reach(const SceneObject& object);

/// Whether every enabled control group on `object` and above it catches touches, interactable or not:
/// a touch there stops on it rather than going through to what lies below.
bool groups_catch_touches(const SceneObject& object);

/// The opacity `object` is seen with: that of every enabled control group on it and above it, multiplied.
float seen_opacity(const SceneObject& object);

}  // namespace hero_city
