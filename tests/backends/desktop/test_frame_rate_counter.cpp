// The frame-rate counter: frames a second and the mean frame time over the last second of frames.
#if HERO_CITY_DESKTOP
#include "backends/desktop/frame_rate_counter.h"
#endif

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace hero_city {
namespace {

#if HERO_CITY_DESKTOP

// Thirty frames of 0.1 s and then 120 of 1/60 s fill three seconds and two, so each check sees a
// last second made of one speed alone.
TEST(FrameRateCounter, CountsTheLastSecondOfFrames) {
    FrameRateCounter counter;
    // Exact comparison holds here because a counter with no frames must give a true zero, not the
    // NaN of 0 / 0.
    EXPECT_EQ(counter.frames_per_second(), 0.0);
    EXPECT_EQ(counter.frame_milliseconds(), 0.0);
    for (int i = 0; i < 30; ++i)
        counter.add_frame(0.1);  // three seconds at 10 a second
    EXPECT_NEAR(counter.frames_per_second(), 10.0, 1e-9);
    EXPECT_NEAR(counter.frame_milliseconds(), 100.0, 1e-9);
    for (int i = 0; i < 120; ++i)
        counter.add_frame(1.0 / 60);  // then two at 60
    EXPECT_NEAR(counter.frames_per_second(), 60.0, 1e-6) << "the slow frames have left the last second";
    EXPECT_NEAR(counter.frame_milliseconds(), 1000.0 / 60, 1e-6);
    EXPECT_EQ(std::string(counter.text().data()), "60 FPS  16.7 ms");
}

// Only the 0.02 s frame may count, and 1 / 0.02 is 50; one NaN or infinity let into the sum would
// spoil the mean.
TEST(FrameRateCounter, IgnoresIntervalsNoClockGives) {
    FrameRateCounter counter;
    counter.add_frame(0.02);
    counter.add_frame(-1.0);
    counter.add_frame(std::numeric_limits<double>::quiet_NaN());
    counter.add_frame(std::numeric_limits<double>::infinity());
    EXPECT_NEAR(counter.frames_per_second(), 50.0, 1e-9);
}

// These 5000 frames last just half a second, so age alone would drop none of them.
TEST(FrameRateCounter, ManyMoreFramesThanTheRingHoldsStayBounded) {
    FrameRateCounter counter;
    for (int i = 0; i < 5000; ++i)
        counter.add_frame(0.0001);  // 10,000 a second
    EXPECT_GT(counter.frames_per_second(), 9999.0);
    EXPECT_TRUE(std::isfinite(counter.frame_milliseconds()));
}

#else

TEST(FrameRateCounter, NeedsTheDesktopBuild) { GTEST_SKIP() << "this build has no window"; }

#endif

}  // namespace
}  // namespace hero_city
