// Services for tests: captured log, in-memory files, headless device, a fixed seed.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/process_context.h"
#include "platform/headless/headless_device.h"
#include "platform/headless/headless_pointer.h"
#include "platform/headless/memory_file_store.h"
#include "platform/headless/recording_audio_output.h"
#include "platform/headless/recording_render_settings.h"

namespace hero_city {

struct TestServiceOptions {
    std::uint64_t seed = 1;
    std::string data_folder = "/data";
    /// Files already there when the services are made: (full path, text).
    std::vector<std::pair<std::string, std::string>> files{};
};

/// Log in Capture mode with no stderr echo; a `MemoryFileStore`; the real JSON, digest and random
/// backends; a `HeadlessDevice` on `data_folder`; the JSON preference store over the same files at
/// "<data folder>/Preferences.json", not yet loaded.
Services make_test_services(const TestServiceOptions& options = {});

/// "<data folder>/Preferences.json".
std::string test_preference_path(const std::string& data_folder = "/data");

/// The concrete services of a context made by `make_test_services`; any other context aborts the test
/// program with a message, since the test could not go on.
MemoryFileStore& memory_files(ProcessContext& context);
HeadlessDevice& headless_device(ProcessContext& context);
RecordingAudioOutput& recorded_audio(ProcessContext& context);
RecordingRenderSettings& recorded_render_settings(ProcessContext& context);
HeadlessPointer& headless_pointer(ProcessContext& context);

/// A fresh current process context with test services, for tests that need no world. The preference
/// store is loaded, as a world's start would.
class TestContext {
public:
    explicit TestContext(const TestServiceOptions& options = {});

    ProcessContext& context() { return context_; }
    Log& log() { return context_.log(); }
    PreferenceStore& prefs() { return context_.prefs(); }
    MemoryFileStore& files() { return memory_files(context_); }
    HeadlessDevice& device() { return headless_device(context_); }
    RecordingAudioOutput& audio() { return recorded_audio(context_); }

private:
    ProcessContext context_;
};

}  // namespace hero_city
