// Test services: the same backends as a real run wherever no disk, screen or network is involved.
#include "support/test_services.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "backends/crypto/openssl_digest.h"
#include "backends/json/nlohmann_json_records.h"
#include "backends/storage/json_preference_store.h"
#include "backends/system/std_random_source.h"
#include "platform/services/pointer_control.h"
#include "platform/services/render_settings.h"

namespace hero_city {

namespace {

// Callers name `Concrete`, while `Interface` is deduced from the service passed in. `what` is used
// only in the message printed before the abort.
template <class Concrete, class Interface>
Concrete& concrete(Interface& service, const char* what) {
    // dynamic_cast, not static_cast: a test that built its context some other way gets a clear stop
    // instead of undefined behaviour.
    auto* c = dynamic_cast<Concrete*>(&service);
    if (c == nullptr) {
        std::fprintf(stderr,
                     "hero-city tests: this process context has no %s; make it with make_test_services\n",
                     what);
        std::abort();
    }
    return *c;
}

}  // namespace

// The folder is joined as it stands, so give it without a trailing slash.
std::string test_preference_path(const std::string& data_folder) { return data_folder + "/Preferences.json"; }

// The order matters: the log and the file store must exist before the preference store, which is
// built on both.
Services make_test_services(const TestServiceOptions& options) {
    Services s;
    s.log = std::make_unique<Log>(Log::Mode::Capture, 0, /*echo_to_stderr=*/false);
    // Kept as the concrete type for now, because the starting files are put in with its `set`
    // before the pointer goes into `s.files`.
    auto files = std::make_unique<MemoryFileStore>();
    for (const auto& [path, text] : options.files)
        files->set(path, text);
    // This has to come before the move below, which leaves `files` null. The move hands over the
    // pointer and not the object, so the store built here and `s.files` work on the same file
    // store.
    s.prefs =
        std::make_unique<JsonPreferenceStore>(*files, *s.log, test_preference_path(options.data_folder));
    s.files = std::move(files);
    s.json = std::make_unique<NlohmannJsonRecords>();
    s.digest = std::make_unique<OpenSslDigest>();
    s.random = std::make_unique<StdRandomSource>(options.seed);
    s.device = std::make_unique<HeadlessDevice>(options.data_folder);
    s.audio = std::make_unique<RecordingAudioOutput>();
    s.render = std::make_unique<RecordingRenderSettings>();
    s.pointer = std::make_unique<HeadlessPointer>();
    return s;
}

// The reference is to the context's own service, so it must not be used after the context is gone.
MemoryFileStore& memory_files(ProcessContext& context) {
    return concrete<MemoryFileStore>(context.files(), "MemoryFileStore");
}

RecordingAudioOutput& recorded_audio(ProcessContext& context) {
    return concrete<RecordingAudioOutput>(context.audio(), "RecordingAudioOutput");
}

HeadlessDevice& headless_device(ProcessContext& context) {
    return concrete<HeadlessDevice>(context.device(), "HeadlessDevice");
}

RecordingRenderSettings& recorded_render_settings(ProcessContext& context) {
    return concrete<RecordingRenderSettings>(context.render_settings(), "RecordingRenderSettings");
}

HeadlessPointer& headless_pointer(ProcessContext& context) {
    return concrete<HeadlessPointer>(context.pointer(), "HeadlessPointer");
}

// make_test_services does not load the preferences, so it is done here. The files in the options
// are in place by then: a text listed under "/data/Preferences.json" is there for this load when
// the data folder is "/data".
TestContext::TestContext(const TestServiceOptions& options) : context_(make_test_services(options)) {
    context_.prefs().load();
}

}  // namespace hero_city
