// The hero mission manager's hooks into the kits: the car check that every hero gun shot runs from the
// main camera, and hero 1's flight effects and sounds at each flight toggle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kits/character/gun.h"
#include "missions/gamemanager_hero.h"
#include "platform/kits/character_health.h"
#include "platform/physics/collider.h"
#include "support/missions_fixture.h"

namespace hero_city {
namespace {

using Lines = std::vector<std::string>;

/// A car three levels above a tagged box collider, `ahead` world units in front of the camera along
/// the direction turned `yaw` degrees from +Z.
void add_car(SceneBuilder& b, const std::string& name, float yaw, float ahead, const char* tag) {
    SceneObject& car = b.object(name);
    // The offset along +Z is turned by the yaw, so a camera turned by the same yaw looks straight
    // at the car. At yaw 90 the car stands to the right.
    car.set_position(MissionsFixture::kCameraPosition + rotate(euler(0, yaw, 0), Vec3{0, 0, ahead}));
    car.set_euler_angles(Vec3{0, yaw, 0});
    // The chain is car, body, frame, collider. The check climbs three parents from the collider it
    // struck to find the car to deactivate, so taking a level out or adding one here changes what
    // it finds.
    SceneObject& body = b.object(name + " Body", &car);
    SceneObject& frame = b.object(name + " Frame", &body);
    SceneObject& collider = b.tagged(name + " Collider", tag, &frame);
    // The collider sits half a unit above the car's origin, so its position differs from the
    // car's. That lets the explosion test tell the two apart.
    collider.set_local_position(Vec3{0, 0.5f, 0});
    collider.add_component<Collider>().size = Vec3{2, 2, 2};
}

/// Around the camera: a civilian car 6 units ahead, a wall 6 units to the right, a civilian car 15
/// units behind, a car collider 6 units to the left with only one level above it; nothing up.
void add_targets(AuthoredMissions& a) {
    add_car(a.builder, "Near Car", 0, 6, "carDestory");
    add_car(a.builder, "Wall", 90, 6, "Untagged");
    add_car(a.builder, "Far Car", 180, 15, "carDestory");
    // The collider hangs directly below the stub car, so the climb of three levels runs out before
    // it reaches a car.
    SceneObject& stub = a.builder.object("Stub Car");
    stub.set_position(MissionsFixture::kCameraPosition + rotate(euler(0, 270, 0), Vec3{0, 0, 6}));
    a.builder.tagged("Stub Car Collider", "carDestory", &stub).add_component<Collider>().size = Vec3{2, 2, 2};
}

// Counts the live explosions by name. The template carries the same name and is taken off at the
// end, so the scene must hold it or the result is one too low. Objects already marked for removal
// are left out.
int blast_copies(MissionsFixture& f) {
    int n = 0;
    for (SceneObject* o : f.world().all_objects())
        if (o->name() == "Car Blast" && !o->doomed()) ++n;
    return n - 1;  // the template
}

// One shot and all it should leave behind. A case with coins above 0 also counts as paid, and from
// that the test derives that one explosion must exist.
struct ShotCase {
    float yaw;  ///< the camera's turn from +Z, degrees
    int range;
    Lines info;          ///< the manager's log lines of the shot
    const char* struck;  ///< the collider `hit` holds afterwards; nullptr = none
    const char* car;     ///< the car deactivated; nullptr = none
    int coins;
    Lines errors;
    const char* why;
};

TEST(GunCarCheck, OnlyACarDestoryColliderInRangePaysAndLosesItsCar) {
    // The info lines show how far a shot got: "CALL" for every shot, the collider's name once
    // something is struck, "cars" when the tag matches, and then the new total. The wall stops
    // after its name. The far car is missed at range 10 and struck at range 20. A turn of -45
    // looks between the near car and the stub car. The stub car is paid for and gets its
    // explosion, but an error is logged and no object is deactivated.
    const ShotCase cases[] = {
        {0,
         10,
         {"CALL", "Near Car Collider", "cars", "400"},
         "Near Car Collider",
         "Near Car",
         400,
         {},
         "car ahead"},
        {90, 10, {"CALL", "Wall Collider"}, "Wall Collider", nullptr, 0, {}, "another tag"},
        {180, 10, {"CALL"}, nullptr, nullptr, 0, {}, "car beyond the range"},
        {180,
         20,
         {"CALL", "Far Car Collider", "cars", "400"},
         "Far Car Collider",
         "Far Car",
         400,
         {},
         "longer range"},
        {-45, 10, {"CALL"}, nullptr, nullptr, 0, {}, "nothing there"},
        {270,
         10,
         {"CALL", "Stub Car Collider", "cars", "400"},
         "Stub Car Collider",
         nullptr,
         400,
         {"carDestory collider 'Stub Car Collider' has no car 3 levels above it in the inspector !"},
         "no car above the collider"},
    };
    for (const ShotCase& c : cases) {
        SCOPED_TRACE(c.why);
        // Level 6, where the beam counts civilian cars: the gun counts nothing even there.
        MissionsFixture f({.level = 6, .author = add_targets});
        gamemanager_hero& m = f.manager();
        m.Range = c.range;
        f.find_any("Main Camera")->set_euler_angles(Vec3{0, c.yaw, 0});
        // The expected lines are those of the shot alone, so whatever loading the scene logged is
        // dropped first.
        f.test().log().clear();
        m.DestoryCarFun();
        EXPECT_EQ(f.test().log_texts(LogLevel::Info), c.info);
        EXPECT_EQ(f.errors(), c.errors);
        const SceneObject* struck = m.hit.object();
        // Both sides turn a null into "none", so a shot that strikes nothing compares as text and
        // no null name is read.
        EXPECT_EQ(struck != nullptr ? struck->name() : std::string("none"), c.struck ? c.struck : "none");
        // Every object must stay active except the one car the case names. This also catches a
        // shot that removes a car the camera does not face.
        for (const char* car : {"Near Car", "Wall", "Far Car", "Stub Car"})
            EXPECT_EQ(f.shown(car), c.car == nullptr || std::string(car) != c.car) << car;
        EXPECT_EQ(f.pref("Coins"), c.coins);
        EXPECT_EQ(f.pref("Counts"), 0);
        EXPECT_EQ(f.pref("CountsL6"), 0);

        const bool paid = c.coins > 0;
        EXPECT_EQ(blast_copies(f), paid ? 1 : 0);
        if (paid) {
            // After a paid shot CarBlastprefab refers to the copy just made, not to the template,
            // so its place can be compared with the struck collider's.
            const SceneObject& blast = *m.CarBlastprefab;
            EXPECT_EQ(distance(blast.position(), struck->position()), 0.0f);
            // The collider's turn is combined from its parents' turns, so a small rounding
            // difference is allowed.
            EXPECT_LT(angle_between(blast.rotation(), struck->rotation()), 0.01f);
        }
        // The label is read after a frame has run, so a count that reached it late would still be
        // seen.
        f.step_frames(1);
        EXPECT_EQ(f.label_text("Civilian Car Text"), "0");
    }
}

TEST(GunCarCheck, TheExplosionGoesTenSecondsLater) {
    MissionsFixture f({.level = 2, .author = add_targets});
    f.manager().DestoryCarFun();
    EXPECT_EQ(blast_copies(f), 1);
    // Stopping 0.05 s short of the lifetime shows that the explosion does not go early; the step
    // after it covers the rest.
    f.step_seconds(gamemanager_hero::kCarBlastSeconds - 0.05);
    EXPECT_EQ(blast_copies(f), 1);
    f.step_seconds(0.05);
    EXPECT_EQ(blast_copies(f), 0);
    // The reference to the copy must read as none once the copy is gone, even though the template
    // still exists.
    EXPECT_TRUE(f.manager().CarBlastprefab.is_none());
}

TEST(GunCarCheck, EveryShotOfTheChosenHerosGunRunsIt) {
    struct Case {
        int level;
        int hero;
        const char* gun;
    };
    // The two cases differ in where the gun sits: on the hero's own object for hero 2, and on a
    // separate gun object for hero 3.
    for (const Case& c : {Case{2, 2, "Hero 2"}, Case{3, 3, "Hero 3 Gun"}}) {
        SCOPED_TRACE(c.gun);
        MissionsFixture f({.level = c.level, .author = add_targets});
        Gun& gun = *f.find_any(c.gun)->get_component<Gun>();
        f.test().press_key(Key::Mouse0);  // the fire action's key
        f.step_frames(1);
        // The gun's count shows that its shot was handled, and the "CALL" line shows that the
        // manager's check ran for it.
        EXPECT_EQ(gun.shots_handled(), 1u);
        EXPECT_EQ(f.logged_count("CALL"), 1);
        EXPECT_FALSE(f.shown("Near Car"));
        EXPECT_EQ(f.pref("Coins"), 400);
        // The car is gone: the next shot hits nothing.
        gun.fire();
        // The check still runs for the second shot, but the deactivated car no longer stops the
        // ray, so no second payment follows.
        EXPECT_EQ(f.logged_count("CALL"), 2);
        EXPECT_EQ(f.pref("Coins"), 400);
    }
}

TEST(GunCarCheck, AGunTheHeroPicksUpAfterTheLevelStartedRunsItToo) {
    MissionsFixture f({.level = 2, .author = add_targets});
    // This gun appears after the manager has done its set-up, so a manager that only looked for
    // guns at the start would miss it. It is put under the hero before the Gun component is added,
    // so the component starts its life already belonging to him.
    SceneObject& pickup = f.world().create_object("Picked Up Gun");
    pickup.set_parent(f.find_any("Hero 2"));
    Gun& gun = pickup.add_component<Gun>();
    gun.fire();
    EXPECT_EQ(f.logged_count("CALL"), 1);
    EXPECT_FALSE(f.shown("Near Car"));
    EXPECT_EQ(f.pref("Coins"), 400);
}

TEST(GunCarCheck, AShotInAPausedLevelTakesNoCarAndPaysNothing) {
    MissionsFixture f({.level = 2, .author = add_targets});
    Gun& gun = *f.find_any("Hero 2")->get_component<Gun>();
    // A time scale of 0 is the paused state. Not even "CALL" is logged, so the shot stops before
    // the check's first line.
    f.world().context().time_scale = 0.0f;
    gun.fire();
    EXPECT_EQ(f.logged_count("CALL"), 0);
    EXPECT_TRUE(f.shown("Near Car"));
    EXPECT_EQ(f.pref("Coins"), 0);
    EXPECT_EQ(blast_copies(f), 0);

    // The same gun works again once time runs, so the paused shot was dropped and the link between
    // gun and manager was kept.
    f.world().context().time_scale = 1.0f;
    gun.fire();
    EXPECT_FALSE(f.shown("Near Car"));
    EXPECT_EQ(f.pref("Coins"), 400);
}

TEST(GunCarCheck, WithoutAPhysicsWorldOrACameraTheShotOnlyLogs) {
    // The targets are still placed, so the missing camera is the only reason the near car
    // survives.
    MissionsFixture f({.level = 2, .author = [](AuthoredMissions& a) {
                           add_targets(a);
                           a.manager.MainCamera = nullptr;
                       }});
    gamemanager_hero& m = f.manager();
    // Two shots give two "CALL" lines but a single error: the missing camera is reported once, not
    // at each shot.
    m.DestoryCarFun();
    m.DestoryCarFun();
    EXPECT_EQ(f.errors(), Lines{"MainCamera has not been assigned in the inspector !"});
    EXPECT_EQ(f.logged_count("CALL"), 2);
    EXPECT_TRUE(f.shown("Near Car"));

    TestWorld bare;
    bare.load_scene("No Physics", [](SceneBuilder& b) {
        // This manager has a camera, so the error below can come only from the missing physics
        // world. It, too, is reported once for two shots.
        b.object("Mission Manager").add_component<gamemanager_hero>().MainCamera = b.object("Camera");
    });
    bare.log().clear();
    gamemanager_hero& lone = *bare.find("Mission Manager")->get_component<gamemanager_hero>();
    lone.DestoryCarFun();
    lone.DestoryCarFun();
    EXPECT_EQ(bare.log_texts(LogLevel::Error),
              Lines{"No physics world has been set up for the gun's car check !"});
}

TEST(HeroOneFlight, EachToggleSwitchesTheEffectsAndTheFlightSound) {
    MissionsFixture f({.level = 7});
    gamemanager_hero& m = f.manager();
    RecordingAudioOutput& audio = f.test().audio();
    f.test().log().clear();
    f.test().press_key(Key::F);
    f.step_frames(1);
    EXPECT_TRUE(f.shown("Jet Flame Left"));
    EXPECT_TRUE(f.shown("Jet Flame Right"));
    EXPECT_EQ(audio.count(AudioEventKind::Play, "startEngineSounds Clip"), 1);
    EXPECT_EQ(audio.count(AudioEventKind::Play, "FlingIronManSound Clip"), 1);
    // The flag runs opposite to the flight: false while the hero is in the air and true again once
    // he has landed.
    EXPECT_FALSE(m.Obj_Datas.isIronMan);

    f.step_frames(1);
    f.test().press_key(Key::F);
    f.step_frames(1);
    EXPECT_FALSE(f.shown("Jet Flame Left"));
    EXPECT_FALSE(f.shown("Jet Flame Right"));
    EXPECT_EQ(audio.count(AudioEventKind::Pause, "FlingIronManSound Clip"), 1);
    // The engine start sound belongs to take-off only, so landing leaves its count at 1.
    EXPECT_EQ(audio.count(AudioEventKind::Play, "startEngineSounds Clip"), 1);
    EXPECT_TRUE(m.Obj_Datas.isIronMan);
    EXPECT_EQ(f.test().log_texts(LogLevel::Info), (Lines{"flyyy", " not flyyy"}));
}

TEST(HeroOneFlight, ADeathInTheAirRunsTheLandingStepsOnce) {
    MissionsFixture f({.level = 7});
    gamemanager_hero& m = f.manager();
    RecordingAudioOutput& audio = f.test().audio();
    // The health component is added after the level has started, so the manager has to notice a
    // death without having found the component during set-up.
    CharacterHealth& health = m.Players[0].get()->add_component<CharacterHealth>();
    f.test().press_key(Key::F);
    f.step_frames(2);
    // The take-off lines are dropped, so the landing line is the only one expected from here on.
    f.test().log().clear();

    health.change_health(0.0f);
    f.step_frames(1);
    EXPECT_FALSE(f.shown("Jet Flame Left"));
    EXPECT_FALSE(f.shown("Jet Flame Right"));
    EXPECT_EQ(audio.count(AudioEventKind::Pause, "FlingIronManSound Clip"), 1);
    EXPECT_TRUE(m.Obj_Datas.isIronMan);
    EXPECT_EQ(f.test().log_texts(LogLevel::Info), Lines{" not flyyy"});

    // The log must not change at all: a second landing line would mean the landing steps ran
    // twice, and a "flyyy" line that the dead hero took off.
    f.test().press_key(Key::F);
    f.step_frames(2);
    EXPECT_EQ(f.test().log_texts(LogLevel::Info), Lines{" not flyyy"}) << "a dead hero does not take off";
}

}  // namespace
}  // namespace hero_city
