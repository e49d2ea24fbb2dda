// The autoplay bot: plays the whole game through the player's own input (the action map's held
// actions, move stick and view turns, and clicks on the buttons shown), looking only at what a player
// sees. The runner calls it once a frame and applies, records or replays what it gives.
#pragma once
#include <cstdint>
#include <memory>

#include "app/frame_input.h"

namespace hero_city {

/// A new bot whose own random choices (which street to roam, which way to work loose) come from
/// `seed` alone, so two runs with the same seed on the same game give the same input frame by frame.
std::unique_ptr<InputDriver> make_autoplay_bot(std::uint64_t seed);

}  // namespace hero_city
