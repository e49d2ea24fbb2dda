// The headless start of the game: boots the engine on the real services and loads the progress.
#pragma once
#include <cstdint>
#include <ostream>
#include <string>

namespace hero_city {

struct HeadlessOptions {
    std::string data_folder;  ///< where the save file and the preferences live; must exist
    std::uint64_t seed = 1;   ///< the random source's seed, so runs can be repeated
};

/// Boots a world, runs progress initialisation, and reports to `out` where the save file is and what
/// it holds. Returns the process exit code: 0, or 1 when the progress could not be stored.
int run_headless(const HeadlessOptions& options, std::ostream& out);

}  // namespace hero_city
