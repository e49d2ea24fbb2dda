// A soldier unit's death: a soldier becomes a ragdoll and pays one counted kill and one kill bonus,
// however often it is hit; the player-side unit's death loses the level, whatever the last hit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kits/minimap/minimap_icon.h"
#include "missions/character_death_hook.h"
#include "missions/health_script.h"
#include "platform/kits/character_health.h"
#include "support/missions_fixture.h"
#include "support/soldier_doubles.h"

namespace hero_city {
namespace {

using Lines = std::vector<std::string>;

// The two ways a hit reaches a unit: Damage is a plain call, while SingleHitBoxDamage is a routine
// that has to be started on the unit. Most tests run the same checks over both, because a death
// must have the same consequences whichever way it came.
enum class Path { Damage, SingleHitBox };

const char* name_of(Path path) { return path == Path::Damage ? "Damage" : "SingleHitBoxDamage"; }

/// Level 3 with "Soldier" (tag "Enemy", 30 health, no shields, a minimap icon, two kinematic limbs
/// "Arm" and "Leg", a disabled ragdoll collider on "Leg", a noting brain, and the kit's aiming,
/// animation and gun parts), and the player-side unit "Ally" (tag "Players", 100 health, no shields,
/// a gun) under "Ally Root", whose body does not use gravity and whose animation controller goes from
/// "Aim" to "Dead" on "Die".
struct SoldierScene {
    // Must stay declared before the fixture: the author callback hands its address to the brain
    // inside the scene, and members are destroyed in reverse order, so the trace outlives the
    // brain that writes to it.
    HookTrace trace;
    // Coins start at 100 rather than 0, so a bonus that is added can be told from one that
    // overwrites the total: one kill gives 100 + 400 = 500.
    MissionsFixture f{{.level = 3,
                       .preferences = {{"Counts", 0}, {"Coins", 100}},
                       .author = [this](AuthoredMissions& a) { author(a.builder, &trace); }}};

    // Static, with an optional trace, so that a test needing its own fixture can author the same
    // units without a SoldierScene; the brain then holds a null trace.
    static void author(SceneBuilder& b, HookTrace* trace = nullptr) {
        SceneObject& soldier = b.tagged("Soldier", "Enemy");
        HealthScript& health = soldier.add_component<HealthScript>();
        health.health = 30.0f;
        health.shields = 0.0f;
        soldier.add_component<MinimapIcon>();
        for (const char* limb : {"Arm", "Leg"}) {
            SceneObject& part = b.object(limb, &soldier);
            Rigidbody& body = part.add_component<Rigidbody>();
            // Starts kinematic so that the switch to a falling ragdoll shows up as a change at
            // death.
            body.isKinematic = true;
            health.rigidbodies.emplace_back(body);
            // Only "Leg" goes on to get a collider, which makes it the single entry of
            // collidersToEnable.
            if (part.name() != "Leg") continue;
            Collider& ragdoll = part.add_component<Collider>();
            ragdoll.set_enabled(false);
            health.collidersToEnable.emplace_back(ragdoll);
        }
        NotingBrain& brain = soldier.add_component<NotingBrain>();
        brain.trace = trace;
        health.myAIBaseScript = brain;
        health.rotateToAimGunScript = soldier.add_component<SoldierAim>();
        health.animator = soldier.add_component<Animator>();
        health.gunScript = soldier.add_component<SoldierGun>();

        SceneObject& root = b.object("Ally Root");
        // Gravity starts off on the root, not on the unit's own object, so a death has to reach up
        // to the parent's body to make the unit fall.
        root.add_component<Rigidbody>().useGravity = false;
        Animator& pose = root.add_component<Animator>();
        pose.states = {{"Aim", {}}, {"Dead", {}}};
        pose.transitions = {{"Aim", false, "Dead", "Die"}};
        SceneObject& ally = b.tagged("Ally", "Players", &root);
        // Health is left at its default of 100, and several tests count on that: a 100-point hit
        // brings this unit to exactly 0.
        ally.add_component<HealthScript>().shields = 0.0f;
        ally.add_component<SoldierGun>();
    }

    // Drops whatever was logged while the level loaded, so the tests can compare the whole log
    // with the exact lines a hit produces.
    SoldierScene() { f.test().log().clear(); }

    // Both lookups are dereferenced unchecked, so the name must belong to an object in the scene
    // that carries a HealthScript.
    HealthScript& unit(const char* name) { return *f.find_any(name)->get_component<HealthScript>(); }
    void hit(const char* name, Path path, float damage) {
        HealthScript& u = unit(name);
        if (path == Path::Damage) {
            u.Damage(damage);
        } else {
            // Calling the function alone only makes the routine; starting it on the unit runs it.
            // The tests read the results straight after this call, so the damage has to land in
            // the starting step, without a frame going by.
            u.start_routine(u.SingleHitBoxDamage(damage));
        }
    }
    bool lost() { return f.game().GameStatus == kGameStatusLoose; }
};

TEST(SoldierDeath, ASoldierBecomesARagdollAndPaysOneKill) {
    for (Path path : {Path::Damage, Path::SingleHitBox}) {
        SCOPED_TRACE(name_of(path));
        // A new scene for each path, so the kill count, the coins and the trace start over.
        SoldierScene s;
        // 30 points against 30 health and no shields: reaching exactly 0 already counts as death.
        s.hit("Soldier", path, 30.0f);
        HealthScript& soldier = s.unit("Soldier");
        EXPECT_FALSE(soldier.enabled());
        EXPECT_EQ(soldier.health, 0.0f);
        EXPECT_EQ(s.f.pref("Counts"), 1);
        EXPECT_EQ(s.f.pref("Coins"), 500);
        // Compares the full log, so a second payment or a stray message would fail here too. The
        // second line is the new coin total.
        EXPECT_EQ(s.f.test().log_texts(), (Lines{"Count Is :1", "500"}));
        EXPECT_TRUE(s.f.find_any("Soldier")->get_component<MinimapMarker>()->removed());
        for (const WeakRef<Rigidbody>& limb : soldier.rigidbodies)
            EXPECT_FALSE(limb->isKinematic);
        EXPECT_TRUE(soldier.collidersToEnable.front()->enabled());
        EXPECT_FALSE(soldier.rotateToAimGunScript->enabled());
        EXPECT_FALSE(soldier.animator->enabled());
        EXPECT_FALSE(soldier.gunScript->enabled());
        const char* hide = "brain.fire from cover off";  // the hit got through its (empty) shields
        const Lines told = path == Path::Damage ? Lines{hide, "brain.check to dodge", "brain.die"}
                                                : Lines{hide, "brain.die"};
        EXPECT_EQ(s.trace.entries, told) << "the brain dies last; the dodge check is only on a plain hit";
        EXPECT_FALSE(s.lost());
        // Ten seconds are stepped to catch a delayed removal of the body as well as an immediate
        // one.
        s.f.step_seconds(10.0);
        EXPECT_TRUE(s.f.shown("Soldier")) << "the ragdoll stays";
    }
}

// Repeats the hits both within one frame and after it. Each hit is lethal by itself, so a guard
// that worked only inside a frame, or only along one path, would pay more than once in at least
// one of the rows.
TEST(SoldierDeath, ASoldierKilledAgainAndAgainPaysOnce) {
    const struct {
        std::vector<Path> hits;
        const char* why;
    } cases[] = {
        {{Path::Damage, Path::Damage}, "two lethal hits"},
        {{Path::SingleHitBox, Path::SingleHitBox, Path::SingleHitBox}, "three hit boxes of one shot"},
        {{Path::Damage, Path::SingleHitBox}, "a hit, then a hit box"},
        {{Path::SingleHitBox, Path::Damage}, "a hit box, then a hit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SoldierScene s;
        for (Path path : c.hits)
            s.hit("Soldier", path, 50.0f);
        // Separates the two rounds: the hits before it share a frame, and those after it strike a
        // unit that has been dead for a frame.
        s.f.step_frames(1);
        for (Path path : c.hits)
            s.hit("Soldier", path, 50.0f);
        // 30 - 50 = -20 after the first hit. A second one that counted would leave -70.
        EXPECT_EQ(s.unit("Soldier").health, -20.0f) << "a dead unit takes no further damage";
        EXPECT_EQ(s.f.pref("Counts"), 1);
        EXPECT_EQ(s.f.pref("Coins"), 500);
        EXPECT_TRUE(s.f.test().log_texts(LogLevel::Warning).empty());
    }
}

// 30 - 29.5 leaves 0.5 health, so the unit is barely alive and none of the steps of death may have
// run.
TEST(SoldierDeath, AHitShortOfDeathPaysNothing) {
    SoldierScene s;
    s.hit("Soldier", Path::Damage, 29.5f);
    EXPECT_TRUE(s.unit("Soldier").enabled());
    EXPECT_EQ(s.f.pref("Counts"), 0);
    EXPECT_EQ(s.f.pref("Coins"), 100);
    EXPECT_TRUE(s.unit("Soldier").rigidbodies.front()->isKinematic);
}

// The unit has no shields, so a row's outcome follows from health minus hit: 50 - 20 = 30
// survives, 5 - 5 = 0 does not.
struct PlayerSideCase {
    float health;
    float hit;
    bool dies;
    const char* why;
};

// The rows straddle -10 on purpose: 5 - 14.5 = -9.5, 5 - 15 = -10 and 5 - 20 = -15 must all lose
// the level, so no lower limit may let an overkill slip by.
TEST(PlayerSideDeath, TheLevelIsLostWheneverHealthReachesZeroOrBelow) {
    const PlayerSideCase cases[] = {
        {5, 20, true, "a 20-point hit at 5 health"},
        {5, 5, true, "exactly 0"},
        {5, 14.5f, true, "just inside -10"},
        {5, 15, true, "exactly -10"},
        {5, 500, true, "far below"},
        {50, 20, false, "a hit it survives"},
    };
    for (Path path : {Path::Damage, Path::SingleHitBox}) {
        for (const PlayerSideCase& c : cases) {
            SCOPED_TRACE(std::string(name_of(path)) + ": " + c.why);
            SoldierScene s;
            s.unit("Ally").health = c.health;
            s.hit("Ally", path, c.hit);
            EXPECT_EQ(s.lost(), c.dies);
            EXPECT_EQ(s.unit("Ally").enabled(), !c.dies);
            EXPECT_EQ(s.f.test().logged("Die Level fail"), c.dies);
            EXPECT_EQ(s.f.find_any("Ally Root")->get_component<Rigidbody>()->useGravity, c.dies)
                << "the unit falls";
            EXPECT_EQ(s.f.find_any("Ally")->get_component<SoldierGun>()->enabled(), !c.dies);
            // The controller's state is read after a frame, which gives the "Die" trigger time to
            // move it from "Aim" to "Dead".
            s.f.step_frames(1);
            EXPECT_EQ(s.f.find_any("Ally Root")->get_component<Animator>()->current_state(),
                      c.dies ? "Dead" : "Aim");
            EXPECT_EQ(s.f.pref("Counts"), 0) << "the player-side unit is no kill";
            EXPECT_EQ(s.f.pref("Coins"), 100);
            if (!c.dies) continue;
            // Steps a tenth of a second past the delay, so the check does not hang on the exact
            // frame at which the failure screen appears.
            s.f.step_seconds(GameplayFixture::kLooseDelay + 0.1);
            EXPECT_TRUE(s.f.shown("LevelFailed"));
            EXPECT_EQ(s.f.label_text("Reason Text"), "Time is up !");
        }
    }
}

// The first hit takes health from 100 to exactly 0. The two later ones, one along each path, would
// bring it to -10 if a dead unit still took damage.
TEST(PlayerSideDeath, LaterHitsAndLaterLossesChangeNothing) {
    SoldierScene s;
    s.hit("Ally", Path::Damage, 100.0f);
    s.hit("Ally", Path::Damage, 5.0f);
    s.hit("Ally", Path::SingleHitBox, 5.0f);
    EXPECT_EQ(s.f.test().log_texts(), Lines{"Die Level fail"}) << "a dead unit does not lose twice";
    EXPECT_EQ(s.unit("Ally").health, 0.0f);
}

// The hero's death loses the level first, then the ally dies as well. The second loss is answered
// with a logged message, yet the ally still goes through its own death and ends up disabled.
TEST(PlayerSideDeath, ASecondDefeatInTheSameLevelIsTurnedDown) {
    SoldierScene s;
    SceneObject& hero = *s.f.controller().Players[2].PlayerObject;
    hero.add_component<CharacterHealth>();
    hero.add_component<CharacterDeathHook>();
    hero.get_component<CharacterHealth>()->change_health(0.0f);
    // An assertion, since without a first defeat the rest of the test would have nothing to turn
    // down.
    ASSERT_TRUE(s.lost());
    s.hit("Ally", Path::Damage, 100.0f);
    EXPECT_EQ(s.f.test().log_texts(), (Lines{"Die Level fail", "Game loose being called multiple times !"}));
    EXPECT_FALSE(s.unit("Ally").enabled());
}

// The fill is health divided by 500: 400 - 100 = 300 gives 0.6. The single-hit-box hit then leaves
// 200 health but an unchanged bar, and the last hit, 200 - 250 = -50, must show as 0 and not as a
// negative fill.
TEST(PlayerSideDeath, TheHealthBarShowsTheHealthLeftOutOfFiveHundred) {
    SoldierScene s;
    Image& bar = *s.f.manager().HealthImageIron;
    s.unit("Ally").health = 400.0f;
    s.hit("Ally", Path::Damage, 100.0f);
    EXPECT_FLOAT_EQ(bar.fill_amount(), 0.6f);
    s.hit("Ally", Path::SingleHitBox, 100.0f);
    EXPECT_FLOAT_EQ(bar.fill_amount(), 0.6f) << "the single-hit-box path leaves the bar alone";
    s.hit("Ally", Path::Damage, 250.0f);
    EXPECT_EQ(bar.fill_amount(), 0.0f);
    EXPECT_TRUE(s.lost());
}

// Builds its own fixture because the bar has to be taken away while the level is being authored.
// Two hits give one error, and both still hurt: 100 - 10 - 10 = 80.
TEST(PlayerSideDeath, AMissingHealthBarIsReportedOnce) {
    MissionsFixture f({.level = 3, .author = [](AuthoredMissions& a) {
                           SoldierScene::author(a.builder);
                           a.manager.HealthImageIron = nullptr;
                       }});
    HealthScript& ally = *f.find_any("Ally")->get_component<HealthScript>();
    ally.Damage(10.0f);
    ally.Damage(10.0f);
    EXPECT_EQ(f.errors(), Lines{"HealthImageIron of gamemanager_hero is not set in the inspector !"});
    EXPECT_EQ(ally.health, 80.0f);
}

}  // namespace
}  // namespace hero_city
