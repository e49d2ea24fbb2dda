/*
 * Converts between screen fractions, whose y grows upwards, and pixels, whose y grows downwards,
 * and gathers opacity up the object tree.
 */
#include "backends/desktop/overlay_geometry.h"

#include "platform/core/scene_object.h"
#include "platform/ui/control_group.h"

namespace hero_city {

PixelBox pixel_box(ActionAxes middle, ActionAxes size, int width, int height) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // A middle of (0.5, 0.25) and size (0.2, 0.1) on 1000 by 800 span x 400 to 600 and y 560 to
    // 640.
    return PixelBox{(middle.x - size.x * 0.5f) * w, (1.0f - middle.y - size.y * 0.5f) * h,
                    (middle.x + size.x * 0.5f) * w, (1.0f - middle.y + size.y * 0.5f) * h};
}

ActionAxes screen_fractions(float x, float y, int width, int height) {
    if (width <= 0 || height <= 0) return ActionAxes{0.5f, 0.5f};
    return ActionAxes{x / static_cast<float>(width), 1.0f - y / static_cast<float>(height)};
}

float controls_opacity(const SceneObject& object) {
    float opacity = 1.0f;
    // Starts at the object itself; nested groups multiply, so 0.5 inside 0.5 gives 0.25.
    for (const SceneObject* at = &object; at != nullptr; at = at->parent())
        if (const ControlGroup* group = at->get_component<ControlGroup>();
            group != nullptr && group->enabled())
            opacity *= group->opacity();
    return opacity;
}

}  // namespace hero_city
