// The sky and sunlight: each sky material's own colour, and the day clock's hour darkening and warming
// the scene towards evening.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "backends/desktop/scene/sky_light.h"

namespace hero_city {
namespace {

float brightness(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
float brightness(Vec3 c) { return 0.3f * c.x + 0.59f * c.y + 0.11f * c.z; }
/// Red over blue: above 1 a warm colour, below a cool one.
float warmth(Color c) { return c.r / c.b; }
float warmth(Vec3 c) { return c.x / c.z; }

/// The clock reading that shows `hour`.
float clock_at(float hour) { return std::fmod(hour - SkyLight::kClockStartHour + 24.0f, 24.0f); }

TEST(SkyLight, WithNoClockEachSkyHasItsOwnColour) {
    const struct {
        std::optional<std::string_view> sky;
        Color expected;
    } cases[] = {
        {std::nullopt, {0.53f, 0.72f, 0.92f, 1.0f}},        {"Sky Clear Day", {0.53f, 0.72f, 0.92f, 1.0f}},
        {"Sky Cloudy", {0.62f, 0.66f, 0.7f, 1.0f}},         {"Sky Dusk", {0.86f, 0.6f, 0.45f, 1.0f}},
        {"a sky nobody made", {0.53f, 0.72f, 0.92f, 1.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sky.value_or("none"));
        EXPECT_EQ(sky_light(c.sky, std::nullopt).sky, c.expected);
    }
    EXPECT_GT(sky_light("Sky Cloudy", std::nullopt).fog_density,
              sky_light("Sky Clear Day", std::nullopt).fog_density);
}

TEST(SkyLight, TheClockStartsTheSceneInTheMorning) {
    EXPECT_FLOAT_EQ(SkyLight::hour_of(0.0f), SkyLight::kClockStartHour);
    EXPECT_FLOAT_EQ(SkyLight::hour_of(24.0f - SkyLight::kClockStartHour + 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(SkyLight::hour_of(std::numeric_limits<float>::quiet_NaN()), SkyLight::kClockStartHour);
    // The clock runs just past 24 before it is put back to 0.
    const float past = SkyLight::hour_of(24.05f);
    EXPECT_GE(past, 0.0f);
    EXPECT_LT(past, 24.0f);
    // At the start of a level the sky is a day's.
    const SkyLight morning = sky_light("Sky Clear Day", 0.0f);
    EXPECT_GT(brightness(morning.sky), 0.55f);
}

TEST(SkyLight, DuskIsDarkerAndWarmerThanNoonAndNightDarkerStill) {
    for (const char* sky : {"Sky Clear Day", "Sky Cloudy", "Sky Dusk"}) {
        SCOPED_TRACE(sky);
        const SkyLight noon = sky_light(sky, clock_at(12.0f));
        const SkyLight dusk = sky_light(sky, clock_at(18.5f));
        const SkyLight night = sky_light(sky, clock_at(1.0f));
        EXPECT_LT(brightness(dusk.sun_color), brightness(noon.sun_color));
        EXPECT_GT(warmth(dusk.sun_color), warmth(noon.sun_color) + 0.3f);
        EXPECT_GT(warmth(dusk.sky), warmth(noon.sky));
        EXPECT_LT(brightness(night.sky), brightness(dusk.sky));
        EXPECT_LT(brightness(night.sun_color), brightness(dusk.sun_color));
        EXPECT_LT(night.ambient, noon.ambient);
        // A player still sees where he goes at night.
        EXPECT_GT(brightness(night.sun_color) + night.ambient, 0.4f);
        // The light falls from above at every hour: nothing is lit from under the ground.
        for (float hour = 0.0f; hour < 24.0f; hour += 0.5f)
            EXPECT_GT(sky_light(sky, clock_at(hour)).sun_direction.y, 0.0f) << hour;
    }
}

}  // namespace
}  // namespace hero_city
