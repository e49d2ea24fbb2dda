// The sky's colour and the sunlight of a scene, from its sky material and the hour of its day clock.
#pragma once
#include <optional>
#include <string_view>

#include "platform/core/math.h"
#include "platform/ui/color.h"

namespace hero_city {

struct SkyLight {
    Color sky{0.53f, 0.72f, 0.92f, 1.0f};    ///< the clear colour, and the colour distance fades to
    Vec3 sun_direction{0.4f, 0.8f, -0.45f};  ///< unit, towards the light
    Vec3 sun_color{1.0f, 1.0f, 1.0f};        ///< what the lit side of a white surface is multiplied by
    float ambient = 0.35f;                   ///< light on the side turned away, 0..1
    float fog_density = 0.004f;              ///< per metre, exponential

    /// The hour a day clock reading shows. The clock starts at 0 when the scene starts, and the
    /// scene starts in the morning, so that a level opens in daylight.
    static constexpr float kClockStartHour = 9.0f;
    static float hour_of(float clock);
};

/// The light of a sky named `sky` ("Sky Clear Day", "Sky Cloudy", "Sky Dusk"; any other name or none
/// is a clear day) at the day clock reading `clock` (0 to 24; none: no clock, the sky's own noon).
/// Towards evening the light sinks and turns warm; at night the scene stays dim but readable.
SkyLight sky_light(std::optional<std::string_view> sky, std::optional<float> clock);

}  // namespace hero_city
