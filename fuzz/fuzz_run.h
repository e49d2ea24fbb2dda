// What every fuzz target of a loader shares: a fresh process context per input on in-memory files,
// and a check that stops the run, naming the target and the broken promise.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "backends/crypto/openssl_digest.h"
#include "backends/json/nlohmann_json_records.h"
#include "backends/storage/json_preference_store.h"
#include "backends/system/std_random_source.h"
#include "platform/core/process_context.h"
#include "platform/headless/headless_device.h"
#include "platform/headless/headless_pointer.h"
#include "platform/headless/memory_file_store.h"
#include "platform/headless/recording_audio_output.h"
#include "platform/headless/recording_render_settings.h"

namespace hero_city::fuzz {

inline constexpr const char* kFolder = "/data";
inline constexpr const char* kPreferencePath = "/data/Preferences.json";

/// The test services with a captured log and in-memory files, `text` at `path`, so no state carries
/// over from one input to the next. The context is current while the run lives.
struct Run {
    MemoryFileStore* files = nullptr;
    Log* log = nullptr;
    std::unique_ptr<ProcessContext> context;

    Run(const std::string& path, std::string_view text) {
        Services s;
        s.log = std::make_unique<Log>(Log::Mode::Capture, 0, false);
        auto memory = std::make_unique<MemoryFileStore>();
        memory->set(path, text);
        files = memory.get();
        log = s.log.get();
        s.prefs = std::make_unique<JsonPreferenceStore>(*memory, *s.log, kPreferencePath);
        s.files = std::move(memory);
        s.json = std::make_unique<NlohmannJsonRecords>();
        s.digest = std::make_unique<OpenSslDigest>();
        s.random = std::make_unique<StdRandomSource>(1);
        s.device = std::make_unique<HeadlessDevice>(kFolder);
        s.audio = std::make_unique<RecordingAudioOutput>();
        s.render = std::make_unique<RecordingRenderSettings>();
        s.pointer = std::make_unique<HeadlessPointer>();
        context = std::make_unique<ProcessContext>(std::move(s));
    }
};

/// Aborts the run (the fuzzer keeps the input) when `ok` is false.
inline void check(bool ok, const char* target, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "%s: %s\n", target, what);
    std::abort();
}

}  // namespace hero_city::fuzz
