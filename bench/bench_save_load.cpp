// Time to save and to load the save file, on disk (synced atomic writes) and in memory.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "backends/crypto/openssl_digest.h"
#include "backends/json/nlohmann_json_records.h"
#include "backends/storage/json_preference_store.h"
#include "backends/storage/posix_file_store.h"
#include "backends/system/std_random_source.h"
#include "persistence/save_data.h"
#include "persistence/save_load.h"
#include "platform/core/process_context.h"
#include "platform/headless/headless_device.h"
#include "platform/headless/headless_pointer.h"
#include "platform/headless/memory_file_store.h"
#include "platform/headless/recording_audio_output.h"
#include "platform/headless/recording_render_settings.h"

namespace {

using namespace hero_city;

enum class Backend { Disk, Memory };

/// A folder of its own under the system's temporary folder, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hero-city-bench-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (::mkdtemp(name.data()) != nullptr) path_ = name.data();
    }
    ~TemporaryFolder() {
        if (path_.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    /// Empty when no folder could be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

/// A process context with the real JSON and digest services over the chosen file store. The log is
/// the preallocated ring of a real run, so a line per load costs what it costs in play.
struct Bench {
    TemporaryFolder folder;
    std::unique_ptr<ProcessContext> context;

    explicit Bench(Backend backend) {
        const std::string data_folder = backend == Backend::Disk ? folder.path() : std::string("/data");
        Services s;
        s.log = std::make_unique<Log>(Log::Mode::Ring, 1024, /*echo_to_stderr=*/false);
        if (backend == Backend::Disk) {
            s.files = std::make_unique<PosixFileStore>();
        } else {
            s.files = std::make_unique<MemoryFileStore>();
        }
        s.prefs = std::make_unique<JsonPreferenceStore>(*s.files, *s.log, data_folder + "/Preferences.json");
        s.json = std::make_unique<NlohmannJsonRecords>();
        s.digest = std::make_unique<OpenSslDigest>();
        s.random = std::make_unique<StdRandomSource>(1);
        s.device = std::make_unique<HeadlessDevice>(data_folder);
        s.audio = std::make_unique<RecordingAudioOutput>();
        s.render = std::make_unique<RecordingRenderSettings>();
        s.pointer = std::make_unique<HeadlessPointer>();
        context = std::make_unique<ProcessContext>(std::move(s));
        SaveData::Instance = std::make_shared<SaveData>(7, 2400);
    }

    /// Why the benchmark cannot run, or empty.
    std::string setup_error(Backend backend) const {
        if (backend == Backend::Disk && folder.path().empty()) return "no temporary folder could be made";
        return {};
    }
};

void BM_SaveProgress(benchmark::State& state, Backend backend) {
    Bench bench(backend);
    if (const std::string error = bench.setup_error(backend); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        if (!SaveLoad::SaveProgress()) {
            state.SkipWithError("the save file could not be written");
            break;
        }
    }
}

void BM_LoadProgress(benchmark::State& state, Backend backend) {
    Bench bench(backend);
    if (const std::string error = bench.setup_error(backend); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (!SaveLoad::SaveProgress()) {
        state.SkipWithError("the save file could not be written");
        return;
    }
    // As progress initialisation does: a new record each time, filled from a file that passes the check.
    for (auto _ : state) {
        SaveData::Instance = std::make_shared<SaveData>();
        SaveLoad::LoadProgress();
        if (SaveData::Instance->Level != 7 || SaveData::Instance->Coins != 2400) {
            state.SkipWithError("the saved progress did not load back");
            break;
        }
    }
}

BENCHMARK_CAPTURE(BM_SaveProgress, disk, Backend::Disk)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SaveProgress, memory, Backend::Memory)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadProgress, disk, Backend::Disk)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadProgress, memory, Backend::Memory)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
