// Frame intervals and pacing of the window's loop.
#include "app/frame_pacer.h"

#include <algorithm>

namespace hero_city {

// Measures the time between frames and schedules the next one from the same stored start, so
// begin_frame has to run first in each frame.
double FramePacer::begin_frame(Clock::time_point now) {
    const double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = std::max(now, last_);
    return std::clamp(seconds, 0.0, kLongestFrameSeconds);
}

FramePacer::Clock::time_point FramePacer::next_frame_at(int target_rate, int refresh_rate) const {
    const int rate = target_rate > 0    ? target_rate
                     : refresh_rate > 0 ? refresh_rate
                                        : kDefaultFramesPerSecond;
    // Counted from the frame's start, so its own work uses up part of the period: 60 a second
    // leaves about 16.7 ms in all.
    return last_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
}

}  // namespace hero_city
