/*
 * Converts between bottom-left screen fractions and top-left window pixels by flipping y.
 */
#include "backends/desktop/pixel_box.h"

namespace hero_city {

PixelBox pixel_box(ActionAxes middle, ActionAxes size, int width, int height) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // On 1000 by 800, middle (0.5, 0.25) and size (0.2, 0.1) give left 400, top 560, right 600,
    // bottom 640.
    return PixelBox{(middle.x - size.x * 0.5f) * w, (1.0f - middle.y - size.y * 0.5f) * h,
                    (middle.x + size.x * 0.5f) * w, (1.0f - middle.y + size.y * 0.5f) * h};
}

ActionAxes screen_fractions(float x, float y, int width, int height) {
    if (width <= 0 || height <= 0) return ActionAxes{0.5f, 0.5f};
    return ActionAxes{x / static_cast<float>(width), 1.0f - y / static_cast<float>(height)};
}

}  // namespace hero_city
