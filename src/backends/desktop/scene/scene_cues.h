// What the renderer is told of a frame besides the world's shapes: the day clock and the held beam,
// which the game's own scripts keep and the renderer does not read itself.
#pragma once
#include <optional>

#include "platform/core/math.h"

namespace hero_city {

class LineGraphic;

struct SceneCues {
    /// The scene's day clock, 0 to 24; none when the scene has none.
    std::optional<float> day_clock;
    /// The beam while its key is held: from the hero's eyes to where it aims, world positions.
    bool beam_held = false;
    Vec3 beam_from;
    Vec3 beam_to;
    /// The line the beam's script flashes on a hit; not drawn while the held beam is.
    const LineGraphic* beam_flash = nullptr;
};

}  // namespace hero_city
