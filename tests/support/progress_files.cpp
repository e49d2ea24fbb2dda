/*
 * Each function builds a process context on real services for the folder, then a world on that
 * context, and loads the progress before it touches `SaveData::Instance`. Both are locals, so they
 * are gone on return and a later call starts again from the folder's files.
 */
#include "support/progress_files.h"

#include <gtest/gtest.h>

#include "backends/system/real_services.h"
#include "level/game_manager.h"
#include "persistence/save_data.h"
#include "persistence/save_load.h"
#include "platform/core/log.h"
#include "platform/core/process_context.h"
#include "platform/core/world.h"
#include "platform/services/preference_store.h"

namespace hero_city {

void save_unlocked_level(const std::string& data_folder, int level) {
    ProcessContext context(make_real_services(data_folder, 1));
    World world(context);
    initialize_progress();
    SaveData::Instance->Level = level;
    EXPECT_TRUE(SaveLoad::SaveProgress()) << "cannot save level " << level << " in " << data_folder;
}

ReadBackProgress read_back_progress(const std::string& data_folder) {
    ProcessContext context(make_real_services(data_folder, 1));
    World world(context);
    initialize_progress();
    ReadBackProgress read;
    // With no save data after the load, the level reads as 0.
    read.level = SaveData::Instance ? SaveData::Instance->Level : 0;
    read.coins = context.prefs().get_int("Coins", 0);
    // The log is read last, so complaints from the load and from the coin look-up are both in it.
    for (const LogLine& line : context.log().lines())
        if (line.level != LogLevel::Info) read.complaints.push_back(line.text);
    return read;
}

}  // namespace hero_city
