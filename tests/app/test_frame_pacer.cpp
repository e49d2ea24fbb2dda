// The window's clock: each frame's measured interval capped at a tenth of a second, and the next frame
// held back to the target frame rate unless vsync paces it.
#include "app/frame_pacer.h"

#include <gtest/gtest.h>

namespace hero_city {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::milliseconds;

// One pacer runs through all the rows, so each depends on those before it. The stall is 266 - 16 =
// 250 ms, cut to 100. The step back to 316 gives 0 and leaves 366 as the latest time, so 399
// measures 33 ms and not 83.
TEST(FramePacer, TheMeasuredIntervalIsCappedAndNeverNegative) {
    const Clock::time_point start{};
    const struct {
        // Counted from start, not from the row before.
        milliseconds after;
        double seconds;
        const char* why;
    } frames[] = {
        {milliseconds(16), 0.016, "a frame at 60 a second"},
        {milliseconds(16 + 250), 0.1, "a stall arrives as a tenth of a second"},
        {milliseconds(16 + 250 + 100), 0.1, "exactly the cap"},
        {milliseconds(16 + 250 + 50), 0.0, "a clock that went back"},
        {milliseconds(16 + 250 + 100 + 33), 0.033, "after a step back, measured from the latest time"},
    };
    FramePacer pacer(start);
    for (const auto& f : frames) {
        SCOPED_TRACE(f.why);
        EXPECT_NEAR(pacer.begin_frame(start + f.after), f.seconds, 1e-9);
    }
}

// A target above 0 decides, otherwise a refresh rate above 0, otherwise 60 a second. With target 0
// and refresh 75 the wait is 1/75 second, about 13.3 ms.
TEST(FramePacer, TheNextFrameWaitsForTheTargetRateOrTheDisplays) {
    const Clock::time_point start{};
    const Clock::time_point began = start + milliseconds(100);
    const struct {
        int target;
        int refresh;
        double wait_seconds;
        const char* why;
    } cases[] = {
        {30, 60, 1.0 / 30, "a target below the display's rate holds"},
        {120, 60, 1.0 / 120, "a target above it too (vsync may hold the frames back further)"},
        {-1, 144, 1.0 / 144, "no target: the display's rate"},
        {0, 75, 1.0 / 75, "a target of 0 is none"},
        {-1, 0, 1.0 / 60, "neither: the default pace"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        FramePacer pacer(start);
        // The frame begins 100 ms after the pacer was made, so a wait counted from construction
        // instead of from this call would miss every expected value.
        pacer.begin_frame(began);
        EXPECT_NEAR(std::chrono::duration<double>(pacer.next_frame_at(c.target, c.refresh) - began).count(),
                    c.wait_seconds, 1e-6);
    }
}

}  // namespace
}  // namespace hero_city
