// From the window's points, in which SDL gives the mouse, to its drawable's pixels, in which the game's
// widgets and the overlay are laid out; a high-density screen has more pixels than points.
#pragma once
#include <cstdint>

namespace hero_city {

/// Pixels per point across and down; 1 where the window is unknown or has no size yet.
struct DrawableScale {
    float x = 1.0f;
    float y = 1.0f;

    /// The scale of the SDL window with id `window_id`.
    static DrawableScale of_window(std::uint32_t window_id);
};

}  // namespace hero_city
