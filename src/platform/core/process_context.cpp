// Process context: the current one is a plain pointer, since everything runs on the main thread.
#include "platform/core/process_context.h"

#include <cstdio>
#include <cstdlib>

#include "platform/audio/audio_output.h"
#include "platform/services/device.h"
#include "platform/services/digest.h"
#include "platform/services/file_store.h"
#include "platform/services/json_records.h"
#include "platform/services/pointer_control.h"
#include "platform/services/preference_store.h"
#include "platform/services/random_source.h"
#include "platform/services/render_settings.h"

namespace hero_city {

namespace {
ProcessContext* current_context = nullptr;
}

Services::Services() = default;
Services::~Services() = default;
Services::Services(Services&&) noexcept = default;
Services& Services::operator=(Services&&) noexcept = default;

ProcessContext::ProcessContext(Services services)
    : services_(std::move(services)), previous_(current_context) {
    const Services& s = services_;
    if (!s.log || !s.files || !s.json || !s.digest || !s.random || !s.device || !s.prefs || !s.audio ||
        !s.render || !s.pointer) {
        // Every script counts on every service; failing here names the fault instead of a later crash.
        std::fputs("hero-city: a process context was made with a service missing\n", stderr);
        std::abort();
    }
    current_context = this;
}

ProcessContext::~ProcessContext() {
    // Statics may log or read services while they go, so they go first.
    statics_.clear();
    current_context = previous_;
}

ProcessContext& ProcessContext::current() {
    if (current_context == nullptr) {
        std::fputs("hero-city: no process context is current\n", stderr);
        std::abort();
    }
    return *current_context;
}

bool ProcessContext::has_current() { return current_context != nullptr; }

}  // namespace hero_city
