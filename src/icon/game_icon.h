// The game's icon, drawn in code: a blue shield with a gold rim and a white five-pointed star.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/result.h"

namespace hero_city {

/// The launcher's and the window's picture of the game, at any size a desktop asks for. Nothing is
/// read from disk, so a fresh clone and an installed game draw the same icon.
class GameIcon {
public:
    static constexpr int kMinSize = 16;    ///< pixels; below this the star is a blur
    static constexpr int kMaxSize = 1024;  ///< pixels; the largest size desktops ask for

    /// A `size` x `size` picture, rows top first, four bytes a pixel (red, green, blue, alpha; the
    /// colours not premultiplied). Outside the shield the pixels are fully transparent; its edges
    /// are smoothed. A size outside kMinSize..kMaxSize is refused.
    static Result<std::vector<std::uint8_t>> draw(int size);

    /// The large picture as an SVG document: the same shield, rim, star and field as draw() gives
    /// at large sizes, made of the very curves draw() fills, for desktops that scale their icons.
    static std::string svg();
};

}  // namespace hero_city
