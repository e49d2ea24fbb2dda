// Hero 1's beam: armed by the H key after every other update, one ray per held frame, the visible
// beam and its flash, a soldier hurt every frame but paid for once, and explosions that go back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kits/character/third_person_camera.h"
#include "kits/input/touch_button.h"
#include "platform/core/copy_pool.h"
#include "platform/ui/button.h"
#include "support/attack_scene.h"

namespace hero_city {
namespace {

using namespace attack_scene;
using Lines = std::vector<std::string>;

// The centre of a target placed straight along +z from the point the beam is aimed from; tests
// shift it to put targets elsewhere.
constexpr Vec3 kAhead{kAim.x, kAim.y, kAim.z + kTargetAhead};
/// Where the beam meets the near face of a target box straight ahead.
constexpr Vec3 kNearFace{kAim.x, kAim.y, kAim.z + kTargetAhead - kTargetBox / 2};

// Builds a level with the beam fitted and one target straight ahead. The tag decides how the beam
// treats the target and how many levels lie above its collider; the health matters for targets
// that carry a HealthScript.
MissionsFixture beam_street(const char* tag, float soldier_health = 0.0f, int level = 7) {
    return MissionsFixture({.level = level, .author = [tag, soldier_health](AuthoredMissions& a) {
                                fit_beam(a);
                                add_target(a.builder, "Target", tag, kAhead, levels_above(tag),
                                           soldier_health);
                            }});
}

// Turns the main camera, which steers the beam: 0 looks toward the target and 180 looks away from
// it.
void aim(MissionsFixture& f, float yaw) { f.find_any("Main Camera")->set_euler_angles(Vec3{0, yaw, 0}); }

// Counts the shots frame by frame. The pressing frame arms the beam without firing, the three held
// frames give three "CALL" lines, the release frame gives a fourth, and the five frames after it
// give none. The clip starts once for the whole hold and is paused at the release.
TEST(BeamKey, HArmsTheBeamForTheNextFrameWhichFiresEveryFrameUpToTheRelease) {
    MissionsFixture f = beam_street("");
    IronManAttack& beam = beam_of(f);
    RecordingAudioOutput& audio = f.test().audio();
    f.test().log().clear();

    f.test().hold_key(Key::H);
    f.step_frames(1);
    EXPECT_EQ(f.test().log_texts(LogLevel::Info), Lines{"Hit H"});
    EXPECT_TRUE(beam.ispressfire);
    EXPECT_EQ(audio.count(AudioEventKind::Play, "Lazer Clip"), 1);

    f.step_frames(3);
    EXPECT_EQ(f.logged_count("CALL"), 3);
    f.test().release_key(Key::H);
    f.step_frames(1);  // the release frame still fires before it reads the key
    EXPECT_EQ(f.logged_count("CALL"), 4);
    EXPECT_FALSE(beam.ispressfire);
    EXPECT_EQ(audio.count(AudioEventKind::Pause, "Lazer Clip"), 1);
    f.step_frames(5);
    EXPECT_EQ(f.logged_count("CALL"), 4);
    EXPECT_EQ(f.logged_count("Hit H"), 1);
    EXPECT_EQ(audio.count(AudioEventKind::Play, "Lazer Clip"), 1);
}

// The finger and the key overlap, so lifting the finger must not end a hold that the key
// continues. A single "Hit H" shows that the change of holder was not taken for a new press.
TEST(BeamKey, TheBeamsTouchButtonAndTheKeyboardEachHoldItTillTheirOwnRelease) {
    MissionsFixture f = beam_street("");
    IronManAttack& beam = beam_of(f);
    SceneObject& button = f.world().create_object("Beam Button");
    button.add_component<Button>();
    TouchButton& touch = button.add_component<TouchButton>();
    touch.action = Action::Beam;

    touch.press();
    // Gives the touch a frame of its own, so the key joins a beam that is already held.
    f.step_frames(1);
    f.test().hold_key(Key::H);  // the keyboard joins in while the finger is down
    f.step_frames(1);
    touch.release();
    f.step_frames(3);
    EXPECT_TRUE(beam.ispressfire) << "the keyboard still holds the beam";
    EXPECT_EQ(f.logged_count("Hit H"), 1) << "one press: nobody let go in between";
    f.test().release_key(Key::H);
    f.step_frames(1);
    EXPECT_FALSE(beam.ispressfire);
}

// The craft lies along +x at the same distance a target ahead would have along +z. Turning the
// view by 90 degrees swings the ray from +z to +x, so the same held beam first misses and then
// hits.
TEST(BeamAim, WithTheCameraRigTheBeamGoesWhereThePlayerTurnsTheView) {
    // A craft off to the right of the beam's eyes; nothing straight ahead.
    MissionsFixture f({.level = 7, .author = [](AuthoredMissions& a) {
                           fit_beam(a);
                           ThirdPersonCamera& rig =
                               main_camera(a).object().add_component<ThirdPersonCamera>();
                           rig.target = a.controller.Players[0].PlayerObject;
                           add_target(a.builder, "Craft", "Spaceship", kAim + Vec3{kTargetAhead, 0, 0}, 2);
                       }});
    // Starts the hero from a neutral rotation, so that the view behind it begins by looking along
    // +z.
    f.find_any("Hero 1")->set_rotation(Quat{});
    f.test().hold_key(Key::H);
    f.step_frames(3);
    EXPECT_EQ(f.pref("Counts"), 0) << "the view looks ahead, past the craft";
    f.test().actions().scripted().turn(ActionAxes{90, 0});  // the player turns the view right
    // Two frames let the turned view reach the camera and the beam fire along it.
    f.step_frames(2);
    EXPECT_EQ(f.pref("Counts"), 1);
    EXPECT_FALSE(f.shown("Craft"));
}

// If the beam ran before the mover's update, its ray would still find the craft in place and count
// a kill. One "CALL" with no kill proves both that it fired and that it fired late.
TEST(BeamKey, FiresAfterEveryOtherUpdateOfTheFrame) {
    // A script that moves the target away during its update: the beam, running later, misses it.
    struct Mover final : Component {
        // Stays off during the arming frame, so the target leaves in the very frame that fires the
        // first ray.
        bool go = false;
        void update() override {
            if (go) object().set_position(Vec3{0, -100, 0});
        }
    };
    MissionsFixture f({.level = 7, .author = [](AuthoredMissions& a) {
                           fit_beam(a);
                           add_target(a.builder, "Target", "Spaceship", kAhead, 2).add_component<Mover>();
                       }});
    f.test().hold_key(Key::H);
    f.step_frames(1);
    f.find_any("Target")->get_component<Mover>()->go = true;
    f.step_frames(1);
    EXPECT_EQ(f.logged_count("CALL"), 1);
    EXPECT_EQ(f.pref("Counts"), 0);
    EXPECT_TRUE(f.shown("Target"));
}

// Calls the attack directly instead of holding the key, so exactly one ray is fired and the flash
// can be timed from it.
TEST(BeamLine, RunsFromTheStartPointToTheHitAndGoesOutAFifthOfASecondAfterTheLastHit) {
    MissionsFixture f = beam_street("");
    IronManAttack& beam = beam_of(f);
    LineGraphic& line = line_of(f, "Beam Line");
    const Vec3 start = f.find_any("Beam Start")->position();

    beam.AttakIronMan();
    EXPECT_TRUE(line.enabled());
    EXPECT_EQ(line.position(0), start);
    // The line ends on the box's surface and not at its centre, hence half a box short of the
    // target; a small tolerance absorbs rounding in the ray's hit point.
    EXPECT_NEAR(distance(line.position(1), kNearFace), 0.0f, 1e-3f);
    EXPECT_NEAR(distance(beam.hit.point, kNearFace), 0.0f, 1e-3f);

    // Frames of 1/60 s: the flash's 0.2 s end at the twelfth frame after the hit.
    f.step_frames(11);
    EXPECT_TRUE(line.enabled());
    f.step_frames(1);
    EXPECT_FALSE(line.enabled());

    // A ray into the empty sky draws nothing and flashes nothing.
    aim(f, 180);
    // The miss must clear the stored hit, or the last target would still seem to be struck. The
    // line's end point keeps its old value, which does not show because the line is off.
    beam.AttakIronMan();
    EXPECT_TRUE(beam.hit.collider.is_none());
    EXPECT_FALSE(line.enabled());
    EXPECT_NEAR(distance(line.position(1), kNearFace), 0.0f, 1e-3f);
}

// Frame 2 is the first that fires. If later hits did not restart the 0.2 s flash, the line would
// go dark twelve frames later, around frame 14, so running to frame 30 would expose it.
TEST(BeamLine, StaysLitWhileTheBeamKeepsHitting) {
    MissionsFixture f = beam_street("");
    LineGraphic& line = line_of(f, "Beam Line");
    f.test().hold_key(Key::H);
    f.step_frames(1);
    for (int frame = 2; frame <= 30; ++frame) {
        f.step_frames(1);
        EXPECT_TRUE(line.enabled()) << frame;
    }
}

// 120 falls by 50 a frame to 70, 20 and -30, then stays there because a dead soldier takes no more
// damage. The ray goes on meeting the body, which is why "new Ai" is logged five times while the
// bonus and the kill are counted once.
TEST(BeamOnSoldier, TakesFiftyAFrameAndPaysTheKillOnce) {
    MissionsFixture f = beam_street("TAI", 120.0f);
    HealthScript& soldier = *f.find_any("Target")->get_component<HealthScript>();
    f.test().hold_key(Key::H);
    // The arming frame fires nothing, so the health values below begin with the next frame.
    f.step_frames(1);
    const float expected_health[] = {70.0f, 20.0f, -30.0f, -30.0f, -30.0f};
    for (float health : expected_health) {
        f.step_frames(1);
        EXPECT_EQ(soldier.health, health);
    }
    EXPECT_FALSE(soldier.enabled());
    EXPECT_EQ(f.pref("Coins"), 400);
    EXPECT_EQ(f.pref("Counts"), 1);
    EXPECT_EQ(f.logged_count("new Ai"), 5);
    EXPECT_TRUE(f.shown("Target Fire"));
}

// Runs once per kind of target, since each tag has its own outcome and a pause has to hold back
// all of them: coins, both kill counters, damage and the visible line.
TEST(BeamPaused, HeldThroughAPauseItHurtsCountsAndPaysNothingAndFiresAgainAfter) {
    const char* const tags[] = {"TAI", "Enemy", "Spaceship", "Level6Cars", "carDestory", "CardCars"};
    for (const char* tag : tags) {
        SCOPED_TRACE(tag);
        MissionsFixture f = beam_street(tag, 120.0f, 6);  // level 6, where every tag counts
        f.test().hold_key(Key::H);
        f.step_frames(1);
        // Paused only after the arming frame, so the beam is already held when time stops; that is
        // the state in which a shot could slip through.
        f.world().context().time_scale = 0.0f;
        f.step_frames(5);

        EXPECT_EQ(f.logged_count("CALL"), 0);
        EXPECT_EQ(f.pref("Coins"), 0);
        EXPECT_EQ(f.pref("Counts"), 0);
        EXPECT_EQ(f.pref("CountsL6"), 0);
        EXPECT_TRUE(f.find_any("Target")->active_self());
        // Not all of these targets carry a HealthScript, so health is checked just where there is
        // one.
        if (HealthScript* soldier = f.find_any("Target")->get_component<HealthScript>()) {
            EXPECT_EQ(soldier->health, 120.0f);
        }
        EXPECT_FALSE(line_of(f, "Beam Line").enabled());

        f.world().context().time_scale = 1.0f;
        // The key was held all along, so the first running frame fires without a new press.
        f.step_frames(1);
        EXPECT_EQ(f.logged_count("CALL"), 1);
    }
}

// Craft B stands 10 units behind craft A on the same line, so the second ray reaches it once A is
// gone. By then the first explosion has been returned, and the second kill must move that same
// copy to B instead of making another.
TEST(BeamExplosions, GoBackToThePoolTenSecondsLaterAndAreUsedAgain) {
    MissionsFixture f({.level = 7, .author = [](AuthoredMissions& a) {
                           fit_beam(a);
                           add_target(a.builder, "Craft A", "Spaceship", kAhead, 2);
                           add_target(a.builder, "Craft B", "Spaceship", kAhead + Vec3{0, 0, 10}, 2);
                       }});
    IronManAttack& beam = beam_of(f);
    beam.AttakIronMan();
    // An assertion, because the next line dereferences the explosion.
    ASSERT_FALSE(beam.SpaceShipprfab.is_none());
    SceneObject& copy = *beam.SpaceShipprfab;
    EXPECT_EQ(copy.position(), f.find_any("Craft A Collider")->position());
    // Stops one frame short of ten seconds; the single frame that follows then marks the exact
    // moment of return.
    f.step_seconds(10.0 - TestWorld::kFrameSeconds);
    EXPECT_TRUE(copy.active_in_hierarchy());
    f.step_frames(1);
    EXPECT_FALSE(copy.active_in_hierarchy());
    EXPECT_EQ(explosions(f, "Spaceship Blast"), 0);

    beam.AttakIronMan();  // craft A is gone: this ray meets craft B behind it
    EXPECT_FALSE(f.shown("Craft B"));
    // Compares addresses: an equal-looking new copy would not pass.
    EXPECT_EQ(beam.SpaceShipprfab.get(), &copy);
    EXPECT_TRUE(copy.active_in_hierarchy());
    EXPECT_EQ(copy.position(), f.find_any("Craft B Collider")->position());
    EXPECT_EQ(CopyPool::of(f.world()).copies(), 1u);
}

// Both references are cleared before the level starts, and each gets its own error, in a fixed
// order, before any shot is fired. The later call still logs "CALL" but ends without a hit,
// leaving the craft standing in the beam's way untouched.
TEST(BeamSetup, UnsetReferencesAreNamedAtStartAndTheBeamThenHitsNothing) {
    MissionsFixture f({.level = 7, .author = [](AuthoredMissions& a) {
                           IronManAttack& beam = fit_beam(a);
                           beam.MainCamera = nullptr;
                           beam.lns = nullptr;
                           add_target(a.builder, "Target", "Spaceship", kAhead, 2);
                       }});
    EXPECT_EQ(f.errors(), (Lines{"MainCamera has not been assigned in the inspector !",
                                 "lns has not been assigned in the inspector !"}));
    beam_of(f).AttakIronMan();
    EXPECT_EQ(f.logged_count("CALL"), 1);
    EXPECT_TRUE(f.shown("Target"));
    EXPECT_TRUE(beam_of(f).hit.collider.is_none());
}

}  // namespace
}  // namespace hero_city
