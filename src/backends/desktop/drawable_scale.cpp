/*
 * Divides a window's drawable size by its size in points, asking SDL afresh on each call, so no
 * stored scale can go stale.
 */
#include "backends/desktop/drawable_scale.h"

#include <SDL.h>

namespace hero_city {

DrawableScale DrawableScale::of_window(std::uint32_t window_id) {
    DrawableScale scale;
    SDL_Window* window = SDL_GetWindowFromID(window_id);
    if (window == nullptr) return scale;
    int points_w = 0;
    int points_h = 0;
    int pixels_w = 0;
    int pixels_h = 0;
    SDL_GetWindowSize(window, &points_w, &points_h);
    SDL_GL_GetDrawableSize(window, &pixels_w, &pixels_h);
    // One missing size leaves both factors at 1; 2560 pixels over 1280 points give 2.
    if (points_w > 0 && points_h > 0 && pixels_w > 0 && pixels_h > 0) {
        scale.x = static_cast<float>(pixels_w) / static_cast<float>(points_w);
        scale.y = static_cast<float>(pixels_h) / static_cast<float>(points_h);
    }
    return scale;
}

}  // namespace hero_city
