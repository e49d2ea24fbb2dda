// Process-wide state: the services, the time scale, global audio, and the game's statics. The runner
// or a test fixture makes one; every test starts from a fresh one, so no state leaks between cases.
#pragma once
#include <memory>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"

namespace hero_city {

class World;
// The services' interfaces live above the core; the core knows them by name only, and whoever calls
// one includes its header.
class FileStore;
class JsonRecords;
class Digest;
class RandomSource;
class Device;
class PreferenceStore;
class AudioOutput;
class RenderSettings;
class PointerControl;

/// The services a run uses; the context owns them. Every member must be set.
struct Services {
    Services();
    ~Services();
    Services(Services&&) noexcept;
    Services& operator=(Services&&) noexcept;

    std::unique_ptr<Log> log;
    std::unique_ptr<FileStore> files;
    std::unique_ptr<JsonRecords> json;
    std::unique_ptr<Digest> digest;
    std::unique_ptr<RandomSource> random;
    std::unique_ptr<Device> device;
    std::unique_ptr<PreferenceStore> prefs;
    std::unique_ptr<AudioOutput> audio;
    std::unique_ptr<RenderSettings> render;
    std::unique_ptr<PointerControl> pointer;
};

/// While a context lives it is the current one (`ProcessContext::current()`); making a second one
/// inside it nests, and destroying the inner one makes the outer current again. Main thread only.
class ProcessContext {
public:
    explicit ProcessContext(Services services);
    ~ProcessContext();
    ProcessContext(const ProcessContext&) = delete;
    ProcessContext& operator=(const ProcessContext&) = delete;

    static ProcessContext& current();
    static bool has_current();

    Log& log() { return *services_.log; }
    FileStore& files() { return *services_.files; }
    JsonRecords& json() { return *services_.json; }
    Digest& digest() { return *services_.digest; }
    RandomSource& random() { return *services_.random; }
    Device& device() { return *services_.device; }
    PreferenceStore& prefs() { return *services_.prefs; }
    AudioOutput& audio() { return *services_.audio; }
    RenderSettings& render_settings() { return *services_.render; }
    PointerControl& pointer() { return *services_.pointer; }
    MainThreadQueue& main_thread_queue() { return main_thread_queue_; }

    /// Game-time multiplier; 0 freezes game time. Kept across scene loads.
    float time_scale = 1.0f;
    /// Global audio volume 0..1 and pause, kept across scene loads.
    float audio_volume = 1.0f;
    bool audio_paused = false;

    /// The world running on this context, so process-wide objects (the game state) can reach the
    /// current scene; none while no world lives. Set by the world itself for its lifetime.
    World* world() const { return world_; }

    /// The slot of a process-wide static, keyed by the address of its declaration; empty until set.
    std::shared_ptr<void>& static_slot(const void* key) { return statics_[key]; }

private:
    friend class World;

    Services services_;
    World* world_ = nullptr;
    MainThreadQueue main_thread_queue_;
    std::unordered_map<const void*, std::shared_ptr<void>> statics_;
    ProcessContext* previous_ = nullptr;
};

/// Shorthands for scripts.
inline Log& log() { return ProcessContext::current().log(); }
inline PreferenceStore& prefs() { return ProcessContext::current().prefs(); }

}  // namespace hero_city
