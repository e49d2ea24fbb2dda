// The headless start of the game: boots the engine on the real services and loads the progress.
#pragma once
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace hero_city {

class World;

struct HeadlessOptions {
    std::string data_folder;  ///< where the save file and the preferences live; must exist
    std::uint64_t seed = 1;   ///< the random source's seed, so runs can be repeated
    int frames = 1;           ///< frames to run at 1/60 s; fewer when the game asks to quit
    /// Called once the world exists and the progress is loaded, before the first frame: registers and
    /// loads the scenes to run. None runs the frames on an empty world.
    std::function<void(World&)> prepare{};
};

/// Boots a world, runs progress initialisation, runs the frames, and reports to `out` where the save
/// file is and what it holds, and the frame after which the game asked to quit, if it did. Returns
/// the process exit code: 0, or 1 when the progress could not be stored.
int run_headless(const HeadlessOptions& options, std::ostream& out);

}  // namespace hero_city
