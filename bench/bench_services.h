// The services a benchmark's world runs on: in-memory files, silent audio and a quiet ring log, so a
// bench touches no disk and prints only its figures.
#pragma once
#include <memory>

#include "backends/crypto/openssl_digest.h"
#include "backends/json/nlohmann_json_records.h"
#include "backends/storage/json_preference_store.h"
#include "backends/system/std_random_source.h"
#include "platform/core/process_context.h"
#include "platform/headless/headless_device.h"
#include "platform/headless/headless_pointer.h"
#include "platform/headless/memory_file_store.h"
#include "platform/headless/recording_render_settings.h"
#include "platform/headless/silent_audio_output.h"

namespace hero_city::bench {

inline Services quiet_services() {
    Services s;
    s.log = std::make_unique<Log>(Log::Mode::Ring);
    s.log->set_echo(false);
    auto files = std::make_unique<MemoryFileStore>();
    s.prefs = std::make_unique<JsonPreferenceStore>(*files, *s.log, "/bench/Preferences.json");
    s.files = std::move(files);
    s.json = std::make_unique<NlohmannJsonRecords>();
    s.digest = std::make_unique<OpenSslDigest>();
    s.random = std::make_unique<StdRandomSource>(1);
    s.device = std::make_unique<HeadlessDevice>("/bench");
    s.audio = std::make_unique<SilentAudioOutput>();
    s.render = std::make_unique<RecordingRenderSettings>();
    s.pointer = std::make_unique<HeadlessPointer>();
    return s;
}

}  // namespace hero_city::bench
