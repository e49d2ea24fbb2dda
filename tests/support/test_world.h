// A world for scene-level tests: fresh process context, fixed 1/60 s frames, keys, look-ups, log.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/bullet/bullet_physics_world.h"
#include "kits/input/action_map.h"
#include "platform/animation/animation_step.h"
#include "platform/core/world.h"
#include "platform/ui/widget_input.h"
#include "support/test_services.h"

namespace hero_city {

/// Owns a fresh process context (capture log, in-memory files, data folder "/data") and a world
/// on it, with its animation step and its action map (keys held here reach scripts through it). Frames are
/// 1/60 s unless stepped otherwise.
class TestWorld {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit TestWorld(TestServiceOptions options = {});
    ~TestWorld();

    World& world() { return *world_; }
    ProcessContext& context() { return context_; }
    PreferenceStore& prefs() { return context_.prefs(); }
    Log& log() { return context_.log(); }

    /// Registers `build` as scene `name`, loads it and steps the one frame that builds it.
    void load_scene(const std::string& name, SceneBuildFunction build);

    void step_frames(int frames = 1);
    /// Steps the frames whose sum first reaches `seconds` (within 1e-9 s).
    void step_seconds(double seconds);

    /// Down in the next frame, up the frame after.
    void press_key(Key key);
    void hold_key(Key key);
    void release_key(Key key);

    /// A click on the button of the active object `name`, delivered at the next frame's input step.
    /// False (and nothing queued) when there is no such object or it has no button.
    bool click(std::string_view name);
    WidgetInput& widget_input() { return widget_input_; }
    ActionMap& actions() { return *actions_; }
    RecordingAudioOutput& audio() { return recorded_audio(context_); }
    RecordingRenderSettings& render_settings() { return recorded_render_settings(context_); }
    HeadlessPointer& pointer() { return headless_pointer(context_); }
    /// Installs a Bullet physics world on the world; a second call returns the same one. It goes
    /// before the world does.
    BulletPhysicsWorld& install_physics();

    /// Active objects only, as scripts see them; nullptr when none.
    SceneObject* find(std::string_view name) { return world_->find(name); }
    /// Any object of that name, active or not; nullptr when none.
    SceneObject* find_any(std::string_view name);

    /// Every logged text, oldest first.
    std::vector<std::string> log_texts();
    std::vector<std::string> log_texts(LogLevel level);
    bool logged(std::string_view text);

private:
    ProcessContext context_;
    WidgetInput widget_input_;
    std::unique_ptr<World> world_;
    std::unique_ptr<AnimationStep> animation_;
    std::unique_ptr<ActionMap> actions_;
    std::unique_ptr<BulletPhysicsWorld> physics_;
    std::vector<Key> release_after_step_;
};

}  // namespace hero_city
