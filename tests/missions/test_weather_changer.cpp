// The day clock: just over 24 after about 24 seconds at speed 1, then 0 for one frame, and still
// while the game is paused.
#include <gtest/gtest.h>

#include "missions/weather_changer.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

Weather_changer& load_clock(TestWorld& w, float speed) {
    w.load_scene("GamePlay", [speed](SceneBuilder& b) {
        b.object("Sky").add_component<Weather_changer>().SpeedC = speed;
    });
    return *w.find("Sky")->get_component<Weather_changer>();
}

TEST(WeatherChanger, WrapsToZeroForOneFrameAfterPassing24) {
    TestWorld w;
    Weather_changer& clock = load_clock(w, 1.0f);
    int frames = 1;
    while (clock.Timess <= 24.0f && frames < 2000) {
        w.step_frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 1441, 1) << "about 24 seconds of 1/60 s frames";
    EXPECT_GT(clock.Timess, 24.0f);
    EXPECT_LT(clock.Timess, 24.0f + 1.0f / 30.0f) << "just over, not a frame further";
    w.step_frames(1);
    EXPECT_EQ(clock.Timess, 0.0f);
    w.step_frames(1);
    EXPECT_NEAR(clock.Timess, 1.0f / 60.0f, 1e-6f);
}

TEST(WeatherChanger, RunsAtItsSpeedAndStandsStillWhilePaused) {
    TestWorld w;
    Weather_changer& clock = load_clock(w, 2.0f);
    w.step_frames(59);  // one second in all
    EXPECT_NEAR(clock.Timess, 2.0f, 1e-4f);
    w.context().time_scale = 0.0f;
    w.step_frames(60);
    EXPECT_NEAR(clock.Timess, 2.0f, 1e-4f);
}

}  // namespace
}  // namespace hero_city
