// The progress files of a data folder as a start of the game meets them: a save file left by a player
// who got far, and what the next start reads back (the save layer's load of the save file and the
// preference store's load of the preference file, with what they logged on the way).
#pragma once
#include <string>
#include <vector>

namespace hero_city {

struct ReadBackProgress {
    int level = 0;  ///< the unlocked level the save file gave
    int coins = 0;  ///< the "Coins" preference
    /// The warnings and errors the loads logged: a damaged file, a reset progress; none for good files.
    std::vector<std::string> complaints;
};

/// Leaves `data_folder` with a save file whose highest unlocked level is `level`, as winning the level
/// before it would.
void save_unlocked_level(const std::string& data_folder, int level);

/// Boots a world on `data_folder` as a start of the game does and loads the progress.
ReadBackProgress read_back_progress(const std::string& data_folder);

}  // namespace hero_city
