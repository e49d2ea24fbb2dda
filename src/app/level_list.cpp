/*
 * Sets up the game's services and world on the given data folder, has the progress initialized
 * before reading it, and then prints each mission against the highest unlocked level, with a
 * return code telling whether progress can be written.
 */
#include "app/level_list.h"

#include "backends/system/real_services.h"
#include "frontend/hero_roster.h"
#include "level/game_manager.h"
#include "persistence/save_data.h"
#include "persistence/save_load.h"
#include "platform/core/world.h"

namespace hero_city {

namespace {

constexpr int kMissionCount = 12;

}  // namespace

int print_level_list(const std::string& data_folder, std::ostream& out) {
    ProcessContext context(make_real_services(data_folder, 1));
    World world(context);
    ensure_progress_initialized();
    // With no save instance, only level 1 is listed as unlocked.
    const int unlocked = SaveData::Instance ? SaveData::Instance->Level : 1;
    for (int level = 1; level <= kMissionCount; ++level) {
        const int hero = required_hero(level);
        out << "Level " << level << ": " << hero_name(hero) << " (hero " << hero << "), "
            << (level <= unlocked ? "unlocked" : "locked") << "\n";
    }
    out << "Saved progress: Level " << unlocked << "\n";
    if (SaveLoad::writes_refused()) {
        out << "Progress is kept in memory only: " << SaveLoad::writes_refused_reason() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace hero_city
