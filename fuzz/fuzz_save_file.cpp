// Fuzzes the save file loader: whatever text is at the save path, loading leaves a playable record and
// a file that the next run loads as it is, and a file that is replaced is kept as the .bad copy.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/storage/json_preference_store.h"
#include "persistence/save_data.h"
#include "persistence/save_load.h"
#include "platform/core/process_context.h"

#include "fuzz_run.h"

namespace {

using namespace hero_city;

constexpr const char* kPath = "/data/SavedGame.json";
constexpr const char* kBadPath = "/data/SavedGame.json.bad";
constexpr const char* kWarning = "Save file modification detected, Resetting your progress !";
constexpr const char* kLoaded = "Game Load Successful --> /data/SavedGame.json";

void check(bool ok, const char* what) { fuzz::check(ok, "fuzz_save_file", what); }

/// Loads as progress initialisation does: into a new record.
void load_into_new_record() {
    SaveData::Instance = std::make_shared<SaveData>();
    SaveLoad::LoadProgress();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzz::Run run(kPath, text);

    load_into_new_record();
    check(static_cast<bool>(SaveData::Instance), "no progress record after loading");
    check(SaveData::Instance->Level >= 1, "a level below 1 was loaded");
    // The files work, so nothing may fail and nothing may be refused.
    check(run.log->texts(LogLevel::Error).empty(), "loading from working files logged an error");
    check(!SaveLoad::writes_refused(), "writes were refused although every file works");
    check(run.log->texts(LogLevel::Info) == std::vector<std::string>{kLoaded}, "no single success line");

    const std::vector<std::string> warnings = run.log->texts(LogLevel::Warning);
    const bool reset = !warnings.empty();
    check(!reset || warnings == std::vector<std::string>{kWarning}, "unexpected warnings");
    if (reset) {
        check(SaveData::Instance->Level == 1 && SaveData::Instance->Coins == 0, "a reset kept old values");
        check(run.files->contents(kBadPath) == text, "the replaced file was not kept as the .bad copy");
    } else {
        check(run.files->contents(kPath) == text, "an accepted file was rewritten");
        check(!run.files->contents(kBadPath), "a .bad copy was made without a reset");
    }

    // The next run must take the file as it is now.
    const int level = SaveData::Instance->Level;
    const int coins = SaveData::Instance->Coins;
    const std::optional<std::string> stored = run.files->contents(kPath);
    const std::size_t writes = run.files->write_count();
    run.log->clear();
    load_into_new_record();
    check(SaveData::Instance->Level == level && SaveData::Instance->Coins == coins,
          "loading again gave other values");
    check(run.log->texts(LogLevel::Info) == std::vector<std::string>{kLoaded} &&
              run.log->texts(LogLevel::Warning).empty() && run.log->texts(LogLevel::Error).empty(),
          "loading again did not pass cleanly");
    check(run.files->write_count() == writes && run.files->contents(kPath) == stored,
          "loading again wrote the file");
    return 0;
}
