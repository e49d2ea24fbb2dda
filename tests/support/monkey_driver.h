// A player who presses anything: each frame, at random from one seed, a click on a button that can be
// pressed now, presses on the touch controls and the ads' close button, held and released actions and
// moved sticks. It plays nothing on purpose; it is there to find what breaks when anything is pressed.
#pragma once
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/frame_input.h"

namespace hero_city {

class Button;

/// How much likelier than a button that leads back (back, exit, menu, new game) a monkey picks
/// `button`: one that leads on weighs more.
double monkey_weight(const Button& button);

/// Makes every frame's input from `seed` and what is on screen, so a seed repeats the same run. Main
/// thread only.
class MonkeyDriver final : public InputDriver {
public:
    explicit MonkeyDriver(std::uint64_t seed) : random_(seed) {}

    FrameInput next_frame(const World& world, std::uint64_t frame) override;

    /// The real seconds of the next frame as a window measures them: mostly the 60 Hz step, now and
    /// then a frame of no time, a stutter up to the 0.1 s cap, or anything between.
    double frame_seconds();

    /// The paths of the buttons clicked in the last frame made, as `FrameInput::clicks` names them.
    const std::vector<std::string>& last_clicks() const { return last_clicks_; }

private:
    bool chance(double probability);
    float between(float low, float high);
    void touch_controls(const World& world, FrameInput& input);

    std::mt19937_64 random_;
    std::array<bool, kActionCount> held_{};
    ActionAxes move_;
    std::vector<std::string> last_clicks_;
};

}  // namespace hero_city
