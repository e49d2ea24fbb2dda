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

/// What a finger (or the window's mouse as one) did on the screen's own controls: a touch button or
/// stick, named like a clicked button by its object's path, or the close button of a full-screen ad.
struct TouchEvent {
    enum class Kind : unsigned char {
        Press,       ///< a finger lands on the touch button at `path`
        Release,     ///< and lifts off it
        StickPress,  ///< a finger lands on the touch stick at `path`, `knob` from its middle
        Slide,       ///< the finger on that stick moves to `knob`
        Lift,        ///< and lifts off it
        CloseAd,     ///< a press on a full-screen ad's close button; no path
    };
    Kind kind = Kind::Press;
    std::string path;
    ActionAxes knob;  ///< StickPress, Slide: the finger's offset from the stick's middle, in radii

    friend bool operator==(const TouchEvent&, const TouchEvent&) = default;
};

struct FrameInput {
    std::array<bool, kActionCount> held{};  ///< actions held this frame, in the order of `Action`
    ActionAxes move;                        ///< the move stick, x right and y forward, length at most 1
    ActionAxes turn;                        ///< degrees the view turns this frame, x right and y up
    /// Buttons clicked this frame, each by the names of its object and its parents from the scene
    /// root, joined by "/" ("Menu Canvas/Play Button").
    std::vector<std::string> clicks;
    /// What fingers did on the touch controls and the ads since the last frame, in the order they did it.
    std::vector<TouchEvent> touches;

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
