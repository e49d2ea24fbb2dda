// Where the overlay's pieces land on the window: the game's screen fractions (from the bottom-left)
// turned into window pixels (from the top-left), and back for the mouse.
#pragma once
#include "platform/kits/player_actions.h"

namespace hero_city {

/// A box in window pixels from the top-left corner.
struct PixelBox {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    float width() const { return right - left; }
    float height() const { return bottom - top; }
    float middle_x() const { return (left + right) * 0.5f; }
    float middle_y() const { return (top + bottom) * 0.5f; }
    bool contains(float x, float y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

/// The box whose middle is `middle` and whose full size is `size`, both fractions of a `width` by
/// `height` pixel screen from its bottom-left corner.
PixelBox pixel_box(ActionAxes middle, ActionAxes size, int width, int height);
/// Window pixels (from the top-left) as fractions of the screen from its bottom-left; a screen with
/// no size gives the middle.
ActionAxes screen_fractions(float x, float y, int width, int height);

}  // namespace hero_city
