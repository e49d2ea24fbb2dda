// Real services: the same set as the tests', with disk files and a bounded log in their place.
#include "backends/system/real_services.h"

#include <memory>
#include <utility>

#include "backends/crypto/openssl_digest.h"
#include "backends/json/nlohmann_json_records.h"
#include "backends/storage/json_preference_store.h"
#include "backends/storage/posix_file_store.h"
#include "backends/system/std_random_source.h"
#include "backends/system/system_device.h"
#include "platform/headless/headless_pointer.h"
#include "platform/headless/recording_render_settings.h"
#include "platform/headless/silent_audio_output.h"

namespace hero_city {

std::string preference_path(const std::string& data_folder) { return data_folder + "/Preferences.json"; }

Services make_real_services(const std::string& data_folder, std::uint64_t seed) {
    // The log is made first because the cleaning below writes to it and the preference store is
    // given a reference to it.
    Services s;
    s.log = std::make_unique<Log>(Log::Mode::Ring);
    // Info lines come every frame; only what a player or a bug report needs reaches the terminal.
    s.log->set_echo_level(LogLevel::Warning);

    // Cleaning runs before anything here can write through this store, since a write in progress
    // keeps its text in the same kind of temporary file.
    auto files = std::make_unique<PosixFileStore>();
    const Result<int> cleaned = files->clean_stale_temporaries(data_folder);
    if (!cleaned.ok()) {
        s.log->warning("Could not remove temporary files left by interrupted writes: ", cleaned.error());
    } else if (cleaned.value() > 0) {
        s.log->info("Removed temporary files left by interrupted writes in ", data_folder, ": ",
                    cleaned.value());
    }
    // Built before the move below, which leaves `files` null. Moving a unique_ptr hands over
    // ownership and leaves the object at its address, so the reference given out here stays valid
    // for as long as the services own the store.
    s.prefs = std::make_unique<JsonPreferenceStore>(*files, *s.log, preference_path(data_folder));
    s.files = std::move(files);
    s.json = std::make_unique<NlohmannJsonRecords>();
    s.digest = std::make_unique<OpenSslDigest>();
    s.random = std::make_unique<StdRandomSource>(seed);
    // Only the folder is set. The rest keeps its defaults, so the game sees 1920 by 1080 pixels at
    // 96 dpi until something calls `set_screen`.
    SystemDevice::Settings device;
    device.data_folder = data_folder;
    s.device = std::make_unique<SystemDevice>(std::move(device));
    s.audio = std::make_unique<SilentAudioOutput>();
    s.render = std::make_unique<RecordingRenderSettings>();
    s.pointer = std::make_unique<HeadlessPointer>();
    return s;
}

}  // namespace hero_city
