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

#include "backends/json_preference_store.h"
#include "backends/nlohmann_json_records.h"
#include "backends/openssl_digest.h"
#include "backends/std_random_source.h"
#include "persistence/save_data.h"
#include "persistence/save_load.h"
#include "platform/headless/headless_device.h"
#include "platform/headless/memory_file_store.h"
#include "platform/headless/recording_audio_output.h"
#include "platform/process_context.h"

namespace {

using namespace hero_city;

constexpr const char* kFolder = "/data";
constexpr const char* kPath = "/data/SavedGame.json";
constexpr const char* kBadPath = "/data/SavedGame.json.bad";
constexpr const char* kPreferencePath = "/data/Preferences.json";
constexpr const char* kWarning = "Save file modification detected, Resetting your progress !";
constexpr const char* kLoaded = "Game Load Successful --> /data/SavedGame.json";

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_save_file: %s\n", what);
    std::abort();
}

void check(bool ok, const char* what) {
    if (!ok) fail(what);
}

/// A fresh process context per input, so neither the progress record nor a refusal to write carries
/// over from one input to the next.
struct Run {
    MemoryFileStore* files = nullptr;
    Log* log = nullptr;
    std::unique_ptr<ProcessContext> context;

    explicit Run(std::string_view save_text) {
        Services s;
        s.log = std::make_unique<Log>(Log::Mode::Capture, 0, false);
        auto memory = std::make_unique<MemoryFileStore>();
        memory->set(kPath, save_text);
        files = memory.get();
        log = s.log.get();
        s.prefs = std::make_unique<JsonPreferenceStore>(*memory, *s.log, kPreferencePath);
        s.files = std::move(memory);
        s.json = std::make_unique<NlohmannJsonRecords>();
        s.digest = std::make_unique<OpenSslDigest>();
        s.random = std::make_unique<StdRandomSource>(1);
        s.device = std::make_unique<HeadlessDevice>(kFolder);
        s.audio = std::make_unique<RecordingAudioOutput>();
        context = std::make_unique<ProcessContext>(std::move(s));
    }
};

/// Loads as progress initialisation does: into a new record.
void load_into_new_record() {
    SaveData::Instance = std::make_shared<SaveData>();
    SaveLoad::LoadProgress();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Run run(text);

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
