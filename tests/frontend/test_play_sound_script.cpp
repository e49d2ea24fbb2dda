// A state's sound: once per entry, re-entries included, at the main camera and tied to no object;
// no camera or no clip reported and nothing played.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/play_sound_script.h"
#include "platform/animation/animator.h"
#include "platform/ui/camera.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

// Builds a panel whose animator enters a sounding state on a trigger, then reads the recorded
// audio events and the error log. The trigger leads to the script on the state, which looks up the
// main camera and plays its clip at that position. A trigger is acted on only when a frame is
// stepped, so each one is followed by a step. The clip is shared by the scenes, and its name
// identifies it in the events.
const AudioClipRef kWhoosh = std::make_shared<const AudioClip>(AudioClip{"Whoosh", 0.5f});

// The defaults make a complete scene; a failure case changes one field, so just one part is
// missing at a time.
struct SceneOptions {
    bool main_camera = true;
    AudioClipRef clip = kWhoosh;
};

/// "Panel" starts in "Closed" and enters "Open" (which carries the sound) on the trigger "Open",
/// from any state, so every trigger is an entry.
SceneBuildFunction panel_scene(SceneOptions options) {
    return [options](SceneBuilder& b) {
        SceneObject& camera_object = b.object("Main Camera");
        // Camera and panel stand at different places, so the position of an event tells which of
        // them the sound was played at.
        camera_object.set_position(Vec3{5, 6, 7});
        camera_object.add_component<Camera>().is_main = options.main_camera;
        SceneObject& panel = b.object("Panel");
        panel.set_position(Vec3{-100, 0, 40});
        auto& sound = panel.add_component<PlaySoundScript>();
        sound.soundClip = options.clip;
        auto& animator = panel.add_component<Animator>();
        animator.states = {AnimatorState{"Closed", {}},
                           AnimatorState{"Open", {WeakRef<AnimationStateScript>(&sound)}}};
        // The transition also applies while the panel is already in "Open", which makes the second
        // trigger a re-entry.
        animator.transitions = {AnimatorTransition{"", true, "Open", "Open"}};
    };
}

std::vector<AudioEvent> at_point_events(TestWorld& w) {
    std::vector<AudioEvent> out;
    // Keeps only sounds played at a point in space and drops those from a source.
    for (const AudioEvent& e : w.audio().events())
        if (e.at_point) out.push_back(e);
    return out;
}

TEST(PlaySoundScript, PlaysOncePerEntryAtTheMainCamera) {
    TestWorld w;
    w.load_scene("MainMenu", panel_scene({}));
    w.step_frames(1);
    EXPECT_TRUE(at_point_events(w).empty()) << "the entry state carries no sound";

    Animator& animator = *w.find("Panel")->get_component<Animator>();
    animator.set_trigger("Open");
    // A frame after each trigger lets it be taken as an entry of its own before the next is set.
    w.step_frames(1);
    animator.set_trigger("Open");
    w.step_frames(1);

    const std::vector<AudioEvent> played = at_point_events(w);
    ASSERT_EQ(played.size(), 2u) << "a re-entry sounds again";
    for (const AudioEvent& e : played) {
        EXPECT_EQ(e.kind, AudioEventKind::OneShot);
        ASSERT_NE(e.clip, nullptr);
        EXPECT_EQ(e.clip->name, "Whoosh");
        EXPECT_EQ(e.position, (Vec3{5, 6, 7})) << "heard at the listener, not at the panel";
        EXPECT_EQ(e.object_name, "");
    }
    EXPECT_TRUE(w.log_texts(LogLevel::Error).empty());
}

TEST(PlaySoundScript, MissingPartsAreReportedAndNothingPlays) {
    struct Case {
        SceneOptions options;
        const char* error;
        const char* why;
    } const cases[] = {
        {{.main_camera = false},
         "Main Camera has not been assigned in the inspector !",
         "a camera that is not marked main is no listener"},
        {{.clip = nullptr}, "soundClip has not been assigned in the inspector !", "no clip on the state"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TestWorld w;
        w.load_scene("MainMenu", panel_scene(c.options));
        w.find("Panel")->get_component<Animator>()->set_trigger("Open");
        w.step_frames(1);
        // All events are looked at here, not only those at a point, so a sound played in some
        // other way fails too.
        EXPECT_TRUE(w.audio().events().empty());
        EXPECT_EQ(w.log_texts(LogLevel::Error), std::vector<std::string>{c.error});
    }
}

}  // namespace
}  // namespace hero_city
