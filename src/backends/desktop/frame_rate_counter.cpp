// Averaging the last second of frames.
#include "backends/desktop/frame_rate_counter.h"

#include <imgui.h>

#include <cmath>
#include <cstdio>

namespace hero_city {

void FrameRateCounter::add_frame(double seconds) {
    // A NaN let into the ring would turn each sum that reaches it into NaN.
    if (!std::isfinite(seconds) || seconds < 0.0) return;
    ring_[next_] = seconds;
    // `next_` is the slot to write, so the newest frame lies just before it and a full ring
    // overwrites its oldest.
    next_ = (next_ + 1) % kRing;
    if (count_ < kRing) ++count_;
}

std::size_t FrameRateCounter::window_frames(double& seconds) const {
    seconds = 0.0;
    std::size_t frames = 0;
    // The frame that crosses the second counts whole: frames of 0.4 s stop at three and 1.2 s,
    // which gives 2.5 a second.
    while (frames < count_ && seconds < 1.0) {
        // Adding `kRing` first keeps the unsigned index from going below zero: with `next_` at 0
        // the newest frame is in slot 1023.
        seconds += ring_[(next_ + kRing - 1 - frames) % kRing];
        ++frames;
    }
    return frames;
}

double FrameRateCounter::frames_per_second() const {
    double seconds = 0.0;
    const std::size_t frames = window_frames(seconds);
    // Frames of zero length can sum to 0 seconds, which must not divide.
    return seconds > 0.0 ? static_cast<double>(frames) / seconds : 0.0;
}

double FrameRateCounter::frame_milliseconds() const {
    double seconds = 0.0;
    const std::size_t frames = window_frames(seconds);
    return frames > 0 ? 1000.0 * seconds / static_cast<double>(frames) : 0.0;
}

std::array<char, 32> FrameRateCounter::text() const {
    std::array<char, 32> out{};
    std::snprintf(out.data(), out.size(), "%.0f FPS  %.1f ms", frames_per_second(), frame_milliseconds());
    return out;
}

void FrameRateCounter::draw() const {
    if (!shown) return;
    const std::array<char, 32> line = text();
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    const ImVec2 at(8.0f, 8.0f);
    const ImVec2 size = ImGui::CalcTextSize(line.data());
    draw->AddRectFilled(ImVec2(at.x - 4.0f, at.y - 2.0f), ImVec2(at.x + size.x + 4.0f, at.y + size.y + 2.0f),
                        IM_COL32(0, 0, 0, 160));
    draw->AddText(at, IM_COL32(255, 255, 120, 255), line.data());
}

}  // namespace hero_city
