// A camera component: where it looks from, which way, and how screen pixels map onto its view.
#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace hero_city {

/// Looks along its object's +Z axis from its object's world position. It covers the whole screen, so
/// a screen point maps onto its view by the screen size alone.
class Camera final : public Component {
public:
    bool is_main = false;  ///< authored: the scene's gameplay camera, found by `Camera::main`
    /// Authored: how much of the scene it takes in, top to bottom, in degrees; a narrow one brings a
    /// far subject close without moving the camera (and the ray cast from it).
    float field_of_view = 60.0f;

    /// The first camera marked main among the enabled cameras of active objects, in look-up order;
    /// nullptr when there is none. It scans the world, so a script that needs it every frame keeps it.
    static Camera* main(World& world);

    /// World position of its object, in world units.
    Vec3 position() const;
    /// Unit vector along its object's +Z axis, in world space.
    Vec3 forward() const;
    /// Pixels from the bottom-left corner of the screen to fractions of the screen's width and height
    /// (0..1 on screen); z is kept. A screen with no size logs an error and gives 0 for x and y.
    Vec3 screen_to_viewport(Vec3 pixels) const;

    template <class V>
    void visit_fields(V& v) {
        v(is_main, "is_main");
        v(field_of_view, "field_of_view");
    }
};

}  // namespace hero_city
