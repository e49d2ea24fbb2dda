// One frame of a run's input, whoever made it (the autoplay bot, a replay file), and the drivers that
// make it. The runner applies it before the frame and records it, so a replay feeds the game exactly
// what the run fed it.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/kits/player_actions.h"

namespace hero_city {

class World;

struct FrameInput {
    std::array<bool, kActionCount> held{};  ///< actions held this frame, in the order of `Action`
    ActionAxes move;                        ///< the move stick, x right and y forward, length at most 1
    ActionAxes turn;                        ///< degrees the view turns this frame, x right and y up
    /// Buttons clicked this frame, each by the names of its object and its parents from the scene
    /// root, joined by "/" ("Menu Canvas/Play Button").
    std::vector<std::string> clicks;

    friend bool operator==(const FrameInput&, const FrameInput&) = default;
};

/// Makes the input of each frame of a run. Main thread only.
class InputDriver {
public:
    virtual ~InputDriver() = default;
    /// The input of frame `frame` (counting from 0), looked at before the frame runs: the driver may
    /// read what a player could see in `world`, never change it.
    virtual FrameInput next_frame(const World& world, std::uint64_t frame) = 0;
};

}  // namespace hero_city
