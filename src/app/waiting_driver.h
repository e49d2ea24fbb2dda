// Stands in for the autoplay bot until it is part of the game: a player who only watches.
#pragma once
#include "app/frame_input.h"

namespace hero_city {

/// Holds nothing, moves nothing, clicks nothing, every frame.
class WaitingDriver final : public InputDriver {
public:
    FrameInput next_frame(const World& /*world*/, std::uint64_t /*frame*/) override { return {}; }
};

}  // namespace hero_city
