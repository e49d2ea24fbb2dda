// What the window is told of the game's scripts each frame: the day clock, and hero 1's beam from his
// eyes to where the crosshair points while its key is held.
#include <gtest/gtest.h>

#include "app/scene_cues_reader.h"
#include "missions/iron_man_attack.h"
#include "missions/weather_changer.h"
#include "platform/physics/collider.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

struct BeamScene {
    SceneObject* hero = nullptr;
    IronManAttack* beam = nullptr;
    Camera* camera = nullptr;
    Collider* wall = nullptr;
    Weather_changer* clock = nullptr;
};

BeamScene load_beam_scene(TestWorld& w, bool with_clock) {
    BeamScene s;
    w.load_scene("Beam", [&s, with_clock](SceneBuilder& b) {
        s.hero = &b.tagged("Iron Man", "Player");
        s.hero->set_position(Vec3{2, 0, 3});
        SceneObject& eye = b.object("Main Camera");
        eye.set_position(Vec3{2.7f, 1.6f, -0.5f});
        s.camera = &eye.add_component<Camera>();
        SceneObject& data = b.object("Iron Man Beam", s.hero);
        s.beam = &data.add_component<IronManAttack>();
        s.beam->MainCamera = s.camera;
        s.beam->Eyes = eye;
        s.beam->lns = b.object("Beam Line", &data).add_component<LineGraphic>();
        s.wall = &b.object("Wall").add_component<Collider>();
        if (with_clock) s.clock = &b.object("Sky").add_component<Weather_changer>();
    });
    return s;
}

TEST(SceneCuesReader, AHeldBeamRunsFromTheHerosEyesToWhatItHit) {
    TestWorld w;
    BeamScene s = load_beam_scene(w, false);
    SceneCuesReader reader;
    EXPECT_FALSE(reader.read(w.world()).beam_held);
    EXPECT_EQ(reader.read(w.world()).beam_flash, s.beam->lns.get());

    // The ray met the wall 40.5 m along the view; the view has turned since, and the drawn beam
    // follows the view to the crosshair at that distance.
    s.beam->ispressfire = true;
    s.beam->hit.collider = s.wall;
    s.beam->hit.point = Vec3{3, 2, 40};
    s.beam->hit.distance = 40.5f;
    const SceneCues& hit = reader.read(w.world());
    ASSERT_TRUE(hit.beam_held);
    EXPECT_EQ(hit.beam_from, (Vec3{2, SceneCuesReader::kEyeHeight, 3}));
    EXPECT_EQ(hit.beam_to, (Vec3{2.7f, 1.6f, 40.0f}));

    // A miss: the beam runs its whole length along the camera's view.
    s.beam->hit = RaycastHit{};
    const SceneCues& miss = reader.read(w.world());
    EXPECT_EQ(miss.beam_to, (Vec3{2.7f, 1.6f, -0.5f + s.beam->range}));

    s.beam->ispressfire = false;
    EXPECT_FALSE(reader.read(w.world()).beam_held);
}

TEST(SceneCuesReader, NoBeamOnceTheHerosBeamIsSwitchedOff) {
    TestWorld w;
    BeamScene s = load_beam_scene(w, false);
    SceneCuesReader reader;
    s.beam->ispressfire = true;
    EXPECT_TRUE(reader.read(w.world()).beam_held);
    s.beam->object().set_active(false);
    w.step_frames(1);
    s.beam->ispressfire = true;
    const SceneCues& cues = reader.read(w.world());
    EXPECT_FALSE(cues.beam_held);
    EXPECT_EQ(cues.beam_flash, nullptr);
}

TEST(SceneCuesReader, ASceneWithNoDayClockGivesNoReading) {
    TestWorld without;
    load_beam_scene(without, false);
    SceneCuesReader reader;
    EXPECT_FALSE(reader.read(without.world()).day_clock.has_value());
}

TEST(SceneCuesReader, TheDayClocksReadingFollowsTheClock) {
    TestWorld w;
    BeamScene s = load_beam_scene(w, true);
    SceneCuesReader reader;
    s.clock->Timess = 7.5f;
    EXPECT_EQ(reader.read(w.world()).day_clock, 7.5f);
    s.clock->Timess = 8.25f;
    EXPECT_EQ(reader.read(w.world()).day_clock, 8.25f);
}

}  // namespace
}  // namespace hero_city
