// The window's clock: the real interval of each frame as the game steps it, and when the next frame
// may begin so the game draws no faster than its target frame rate.
#pragma once
#include <chrono>

namespace hero_city {

/// Main thread only; no allocation.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    /// A stall (a breakpoint, a dragged window) must not arrive as one huge step.
    static constexpr double kLongestFrameSeconds = 0.1;
    /// The pace when neither the game nor the display gives one.
    static constexpr int kDefaultFramesPerSecond = 60;

    explicit FramePacer(Clock::time_point start) : last_(start) {}

    /// A frame begins at `now`: the seconds since the last one began, from 0 to
    /// `kLongestFrameSeconds` (a clock that went back gives 0).
    double begin_frame(Clock::time_point now);
    /// When the next frame may begin: one period of `target_rate` frames a second after this one
    /// began; with no target (0 or less), of the display's `refresh_rate`; with neither, of
    /// `kDefaultFramesPerSecond`. Vsync alone is not trusted to pace: some drivers say it is on and
    /// never wait.
    Clock::time_point next_frame_at(int target_rate, int refresh_rate) const;

private:
    Clock::time_point last_;
};

}  // namespace hero_city
