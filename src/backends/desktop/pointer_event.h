// What the mouse does on the window, for the parts of the overlay a player presses.
#pragma once
#include <functional>

namespace hero_city {

/// One mouse event of the left button, in window pixels from the top-left corner.
struct PointerEvent {
    enum class Kind : unsigned char { Down, Move, Up };
    Kind kind = Kind::Down;
    float x = 0.0f;
    float y = 0.0f;
};

/// Takes a pointer event before the game's own keys see it; true when it was taken (a press on an
/// on-screen control or an ad is not also a shot of the fire button).
using PointerHandler = std::function<bool(const PointerEvent&)>;

}  // namespace hero_city
