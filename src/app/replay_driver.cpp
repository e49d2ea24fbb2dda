/*
 * Answers each frame with what the recording holds for its number.
 */
#include "app/replay_driver.h"

namespace hero_city {

FrameInput ReplayDriver::next_frame(const World& /*world*/, std::uint64_t frame) {
    return recording_.input_at(frame);
}

}  // namespace hero_city
