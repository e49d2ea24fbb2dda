// --list-levels: the twelve missions, the hero each needs, and which the saved progress has unlocked.
#pragma once
#include <ostream>
#include <string>

namespace hero_city {

/// Loads the progress of `data_folder` as the game does when it starts (a missing save file is
/// created, a tampered one reset and kept as ".bad"), then prints one line per level: its number, the
/// hero from the pairing of levels and heroes, and "unlocked" or "locked" as level selection would
/// show it. Returns 0; 1 when the progress could not be stored.
int print_level_list(const std::string& data_folder, std::ostream& out);

}  // namespace hero_city
