// The whole game with no window: from the splash (or straight in a level) at a fixed 1/60 s step, on
// the real services of a data folder, driven by a bot, a replay or nobody, with a printed account.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "app/command_line.h"
#include "app/frame_input.h"

namespace hero_city {

class World;

struct HeadlessGameOptions {
    std::string data_folder;  ///< where the save file and the preferences live; must exist
    std::uint64_t seed = 1;   ///< the seed of the run's one random source
    /// 0: the run starts at "SplashScreen"; 1 to 12: the game state is set as the menus would set it
    /// (the level, the hero the level needs) and the run starts in "GamePlay".
    int start_level = 0;
    std::uint64_t max_frames = kDefaultMaxFrames;
    bool quiet = false;       ///< print only the summary
    std::string record_path;  ///< empty: the input is not recorded
    /// Makes each frame's input; none: nobody touches anything.
    std::unique_ptr<InputDriver> driver;
    /// Registers the scenes the run may load; none: the game's own.
    std::function<void(World&)> register_scenes;
};

/// Runs the game until `max_frames` frames have run, the game quits, the level started in (with
/// `start_level`) is decided, or the last playable level is won. Prints the account to `out` (each
/// frame's news, then the summary) and problems to `err`. Returns 0; 1 when the progress or the
/// recording could not be stored; 2, before the first frame, when `record_path` names the save file,
/// the preference file or a kept copy of either (writing the input there would lose the progress).
int run_headless_game(HeadlessGameOptions options, std::ostream& out, std::ostream& err);

}  // namespace hero_city
