#include "backends/desktop/scene/sky_light.h"
#include "backends/desktop/scene/easing.h"

#include <algorithm>
#include <cmath>

namespace hero_city {

namespace {

constexpr float kPi = 3.14159265f;

struct SkyKind {
    Color base;
    float fog_density;
};

SkyKind kind_of(std::optional<std::string_view> sky) {
    if (sky && *sky == "Sky Cloudy") return {{0.62f, 0.66f, 0.7f, 1.0f}, 0.007f};
    if (sky && *sky == "Sky Dusk") return {{0.86f, 0.6f, 0.45f, 1.0f}, 0.005f};
    return {{0.53f, 0.72f, 0.92f, 1.0f}, 0.004f};
}

Color mix_colors(Color a, Color b, float t) {
    return {hero_city::mix(a.r, b.r, t), hero_city::mix(a.g, b.g, t), hero_city::mix(a.b, b.b, t), 1.0f};
}

constexpr Color kNightSky{0.06f, 0.08f, 0.18f, 1.0f};
constexpr Color kDuskSky{0.93f, 0.5f, 0.3f, 1.0f};

}  // namespace

float SkyLight::hour_of(float clock) {
    if (!std::isfinite(clock)) return kClockStartHour;
    const float hour = std::fmod(clock + kClockStartHour, 24.0f);
    return hour < 0.0f ? hour + 24.0f : hour;
}

SkyLight sky_light(std::optional<std::string_view> sky, std::optional<float> clock) {
    const SkyKind kind = kind_of(sky);
    SkyLight out;
    out.sky = kind.base;
    out.fog_density = kind.fog_density;
    if (!clock) return out;

    const float hour = SkyLight::hour_of(*clock);
    // The sun rises at 6 and sets at 18; `elevation` is the sine of its height over the horizon.
    const float arc = kPi * (hour - 6.0f) / 12.0f;
    const float elevation = std::sin(arc);
    // Light lingers a little after sunset and comes a little before sunrise.
    const float day = smoothstep(-0.45f, 0.3f, elevation);
    const float dusk = std::max(0.0f, 1.0f - std::abs(elevation) / 0.5f);
    out.sky = mix_colors(mix_colors(kNightSky, kind.base, day), kDuskSky, 0.65f * dusk);
    const float strength = 0.3f + 0.7f * day + 0.1f * dusk;
    const Vec3 warm{1.0f, 0.62f, 0.38f};
    out.sun_color =
        Vec3{mix(1.0f, warm.x, dusk), mix(1.0f, warm.y, dusk), mix(1.0f, warm.z, dusk)} * strength;
    out.ambient = 0.28f + 0.07f * day;
    // East to west over the south; below the horizon the moon stands in from a fixed height.
    out.sun_direction = elevation > 0.05f ? normalized(Vec3{std::cos(arc), elevation, -0.35f})
                                          : normalized(Vec3{-0.3f, 0.8f, 0.4f});
    out.fog_density = kind.fog_density * mix(1.5f, 1.0f, day);
    return out;
}

}  // namespace hero_city
