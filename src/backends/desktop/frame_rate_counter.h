// The frame-rate counter a desktop player turns on with a key: frames a second and the frame time,
// over the last second of real time.
#pragma once
#include <array>
#include <cstddef>

namespace hero_city {

/// Fed each frame's real interval; keeps a fixed ring, so it allocates nothing.
class FrameRateCounter {
public:
    /// One frame of `seconds` real seconds; not finite or negative: ignored.
    void add_frame(double seconds);
    /// Frames in the last second of real time (all frames so far while there was less than a second).
    double frames_per_second() const;
    /// Mean frame interval of the same frames, milliseconds; 0 before any frame.
    double frame_milliseconds() const;
    /// "60 FPS  16.7 ms", as the counter shows it.
    std::array<char, 32> text() const;
    /// Draws `text` at the top-left corner over everything, with ImGui, when `shown`.
    void draw() const;

    bool shown = false;  ///< toggled by the player's key

private:
    static constexpr std::size_t kRing = 1024;  // more frames than a second holds at any real rate
    /// The frames of the last second, newest first: how many and their seconds.
    std::size_t window_frames(double& seconds) const;
    std::array<double, kRing> ring_{};
    std::size_t next_ = 0;
    std::size_t count_ = 0;
};

}  // namespace hero_city
