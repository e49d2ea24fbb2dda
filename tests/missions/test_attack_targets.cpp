// What the beam and the web make of every target tag, as one table, and the warnings that keep a
// struck object that is gone, or a collider too shallow for its tag, from being acted on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "missions/attack_targets.h"
#include "support/attack_scene.h"

namespace hero_city {
namespace {

using namespace attack_scene;
using Lines = std::vector<std::string>;

// Each table row builds its own mission scene with one target, fires one shot, and compares the
// logs, saved counters, marker, visibility, explosions and web flags with the row. The other two
// tests call the helpers of attack_targets directly, struck_object with hand-made hits and
// target_of with a three-object chain. In all three the log is cleared after the setup, so the
// compared lines come from the action alone.
enum class Attack { Beam, Web };

/// One shot at one target. Effects are read right after the shot, and for the web again once its
/// pull or its drop has had time to start.
struct TagCase {
    // A row names only what differs from these defaults, and the fields it leaves out are still
    // checked: a row with just a tag asserts no coins, no counts and no explosion. Designated
    // initializers must follow the declaration order, so moving a field here breaks rows that name
    // it.
    const char* why = "";
    Attack attack = Attack::Beam;
    int level = 7;
    int hero = 0;  ///< 0: the level's own hero
    const char* tag = "";
    // The default is -1 because 0 is a real depth, at which the target itself carries the
    // collider.
    int levels = -1;  ///< collider depth below the target's root; -1: the depth its tag calls for
    float soldier_health = 0.0f;
    Lines lines{};  ///< info lines after those every shot logs ("CALL"; the web's "Call", pose and name)
    // The saved total after the shot, not an increase; it equals the payment because the scene
    // starts with no coins.
    int coins = 0;
    int counts = 0;
    // Kept apart from counts because both counters log the same "Count Is :1". In level 6 the beam
    // raises CountsL6 for a Level6Cars target but Counts for a carDestory one, and only the saved
    // values tell them apart.
    int counts_l6 = 0;
    bool marker_removed = false;
    bool target_shown = true;
    const char* explosion = nullptr;  ///< template copied at the collider; nullptr = none
    bool fire_effect = false;
    bool snatched = false;
    bool pulled = false;
    Lines warnings{};
};

constexpr Attack kWeb = Attack::Web;

// The lines are compared in order, so a row also fixes the sequence of steps: the beam on a kit
// enemy counts before it pays, on a craft it pays before it counts.
const TagCase kCases[] = {
    // The beam, hero 1.
    {.why = "beam on a soldier",
     .tag = "TAI",
     .soldier_health = 100,
     .lines = {"new Ai"},
     .fire_effect = true},
    {.why = "beam on a soldier's last 50 points",
     .tag = "TAI",
     .soldier_health = 50,
     .lines = {"Count Is :1", "400", "new Ai"},
     .coins = 400,
     .counts = 1,
     .marker_removed = true,
     .fire_effect = true},
    {.why = "beam on a TAI collider without soldier health", .tag = "TAI"},
    {.why = "beam on a kit enemy",
     .tag = "Enemy",
     .lines = {"Enemy", "Count Is :1", "400"},
     .coins = 400,
     .counts = 1,
     .marker_removed = true,
     .fire_effect = true},
    {.why = "beam on a craft",
     .tag = "Spaceship",
     .lines = {"SPaceShip Deduct", "400", "Count Is :1"},
     .coins = 400,
     .counts = 1,
     .marker_removed = true,
     .target_shown = false,
     .explosion = "Spaceship Blast"},
    {.why = "beam on a level-6 target car",
     .level = 6,
     .tag = "Level6Cars",
     .lines = {"SPaceShip Deduct", "400", "Count Is :1"},
     .coins = 400,
     .counts_l6 = 1,
     .marker_removed = true,
     .target_shown = false,
     .explosion = "Level6 Car Blast"},
    {.why = "beam on a civilian car in level 6",
     .level = 6,
     .tag = "carDestory",
     .lines = {"cars", "Count Is :1", "400"},
     .coins = 400,
     .counts = 1,
     .target_shown = false,
     .explosion = "Car Blast"},
    {.why = "beam on a civilian car elsewhere",
     .tag = "carDestory",
     .lines = {"cars", "400"},
     .coins = 400,
     .target_shown = false,
     .explosion = "Car Blast"},
    {.why = "beam on a marked car",
     .tag = "CardCars",
     .lines = {"cars", "400", "Count Is :1"},
     .coins = 400,
     .counts = 1,
     .target_shown = false,
     .explosion = "Car Blast"},
    {.why = "beam on a building", .tag = "FreeClimb"},
    {.why = "beam on an untagged wall", .tag = ""},
    {.why = "beam on a craft collider one level too shallow",
     .tag = "Spaceship",
     .levels = 1,
     .warnings = {"'Spaceship' collider 'Target Collider' has no target 2 levels above it; skipped"}},
    // The web, heroes 4 and 5: every shot that snatches nothing pulls.
    {.why = "web on a craft",
     .attack = kWeb,
     .level = 10,
     .tag = "Spaceship",
     .lines = {"SPaceShip Deduct", "400", "Count Is :1"},
     .coins = 400,
     .counts = 1,
     .marker_removed = true,
     .target_shown = false,
     .explosion = "Spaceship Blast",
     .pulled = true},
    {.why = "web on a civilian car in level 6",
     .attack = kWeb,
     .level = 6,
     .hero = 4,
     .tag = "carDestory",
     .lines = {"cars", "400"},
     .coins = 400,
     .target_shown = false,
     .explosion = "Car Blast",
     .pulled = true},
    {.why = "web on a level-6 target car",
     .attack = kWeb,
     .level = 6,
     .hero = 5,
     .tag = "Level6Cars",
     .pulled = true},
    {.why = "web on a marked car", .attack = kWeb, .level = 10, .tag = "CardCars", .pulled = true},
    {.why = "web on a soldier",
     .attack = kWeb,
     .level = 12,
     .tag = "TAI",
     .soldier_health = 100,
     .pulled = true},
    {.why = "web on a kit enemy",
     .attack = kWeb,
     .level = 10,
     .tag = "Enemy",
     .lines = {"Hits Enemy", "Enemy Call"},
     .snatched = true},
    {.why = "web on a building",
     .attack = kWeb,
     .level = 12,
     .tag = "FreeClimb",
     .lines = {"Move Our Player"},
     .pulled = true},
    {.why = "web on an untagged wall", .attack = kWeb, .level = 10, .tag = "", .pulled = true},
    {.why = "web on a car collider one level too shallow",
     .attack = kWeb,
     .level = 10,
     .tag = "carDestory",
     .levels = 2,
     .pulled = true,
     .warnings = {"'carDestory' collider 'Target Collider' has no target 3 levels above it; skipped"}},
};

// Same x and y as the aim point and kTargetAhead further along z, so a shot straight along z meets
// the target.
constexpr Vec3 kTargetAt{kAim.x, kAim.y, kAim.z + kTargetAhead};

TEST(TargetTags, EachTagGivesTheBeamAndTheWebTheirOwnEffects) {
    for (const TagCase& c : kCases) {
        SCOPED_TRACE(c.why);
        // Rows with an explicit depth test a chain that is too short: the craft row puts its
        // collider 1 level down where the tag calls for 2.
        const int levels = c.levels >= 0 ? c.levels : levels_above(c.tag);
        MissionsFixture f({.level = c.level, .hero = c.hero, .author = [&c, levels](AuthoredMissions& a) {
                               if (c.attack == Attack::Beam) {
                                   fit_beam(a);
                               } else {
                                   // Both web heroes are fitted in every web scene, so a row may
                                   // use either one, by name or through its level.
                                   fit_web(a, 4);
                                   fit_web(a, 5);
                               }
                               add_target(a.builder, "Target", c.tag, kTargetAt, levels, c.soldier_health);
                           }});
        // Level 6 web rows must name their hero, since they run with 4 or 5 instead of relying on
        // the level's own.
        const int hero = c.hero != 0 ? c.hero : MissionsFixture::required_hero(c.level);
        const std::string collider_name = levels > 0 ? "Target Collider" : "Target";
        SceneObject& collider = *f.find_any(collider_name);
        SceneObject& target = *f.find_any("Target");
        // Taken before the shot, as the lift of a snatched target is measured against it further
        // down.
        const Vec3 target_was = target.position();
        Lines expected;
        // Stays null for a beam row, and the checks below use that to tell the two attacks apart.
        WebRobAttack* web = nullptr;
        f.test().log().clear();
        if (c.attack == Attack::Beam) {
            beam_of(f).AttakIronMan();
            expected.push_back("CALL");
        } else {
            web = &web_at_aim(f, hero);
            f.test().press_key(Key::L);
            f.step_frames(1);
            // The last of these lines is the name of the struck collider, so it also proves that
            // the shot met the collider and not some other object.
            expected.insert(expected.end(),
                            {"Call", "(0.00, 0.00, 0.00, 1.00)", "(0.00, 50.00, 0.00)", collider_name});
        }
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());

        EXPECT_EQ(f.test().log_texts(LogLevel::Info), expected);
        EXPECT_EQ(f.test().log_texts(LogLevel::Warning), c.warnings);
        // Holds for the rows with a too shallow collider as well: they are reported as a warning,
        // not as an error.
        EXPECT_EQ(f.errors(), Lines{});
        EXPECT_EQ(f.pref("Coins"), c.coins);
        EXPECT_EQ(f.pref("Counts"), c.counts);
        EXPECT_EQ(f.pref("CountsL6"), c.counts_l6);
        EXPECT_EQ(target.get_component<MinimapIcon>()->removed(), c.marker_removed);
        EXPECT_EQ(f.shown("Target"), c.target_shown);
        if (SceneObject* fire = f.find_any("Target Fire")) {
            EXPECT_EQ(fire->active_self(), c.fire_effect);
        }
        // A TAI collider may come without soldier health, so the component is looked up before it
        // is read.
        if (HealthScript* soldier = collider.get_component<HealthScript>();
            soldier != nullptr && web != nullptr) {
            EXPECT_EQ(soldier->health, c.soldier_health);  // the web never hurts
        }

        // Only a beam shot that blows something up plays the clip. The web on a craft also leaves
        // an explosion, yet expects 0 plays.
        const bool pays_fire_sound = c.attack == Attack::Beam && c.explosion != nullptr;
        EXPECT_EQ(f.test().audio().count(AudioEventKind::Play, "Fire Clip"), pays_fire_sound ? 1 : 0);
        // All three templates are counted in every row, so a wrong explosion fails as surely as a
        // missing one: for a car, Car Blast must give 1 and the other two 0.
        for (const char* blast : {"Spaceship Blast", "Level6 Car Blast", "Car Blast"}) {
            const bool expected_here = c.explosion != nullptr && std::string(blast) == c.explosion;
            EXPECT_EQ(explosions(f, blast), expected_here ? 1 : 0) << blast;
        }
        if (c.explosion != nullptr) {
            // Finds the field in which the attack keeps the explosion it made. The beam has one
            // field for each of the three templates, the web one for cars and one for craft. The
            // explicit return type makes the lambda hand back the field itself instead of a copy.
            const WeakRef<SceneObject>& kept = [&]() -> const WeakRef<SceneObject>& {
                const std::string blast = c.explosion;
                if (web != nullptr) return blast == "Car Blast" ? web->CarDestoryPrefab : web->SpaceShipprfab;
                IronManAttack& beam = beam_of(f);
                if (blast == "Car Blast") return beam.CarBlastprefab;
                return blast == "Spaceship Blast" ? beam.SpaceShipprfab : beam.Level6CarBlastprefab;
            }();
            ASSERT_FALSE(kept.is_none());
            EXPECT_EQ(kept->name(), c.explosion);
            // The explosion belongs at the collider that was struck, which may sit levels below
            // the target's root.
            EXPECT_EQ(kept->position(), collider.position());
        }

        if (web != nullptr) {
            EXPECT_EQ(web->isEnemy, c.snatched);
            // The position has to be read before time moves on, because the snatched enemy drops
            // during the step below. A target that was not snatched must not have moved at all.
            const Vec3 lift = c.snatched ? WebRobAttack::kSnatchLift : Vec3{};
            EXPECT_EQ(target.position(), target_was + lift);
            f.step_seconds(WebRobAttack::kPullDelaySeconds);
            EXPECT_EQ(web->ismove, c.pulled);
            EXPECT_FALSE(web->isEnemy);  // a snatched enemy drops after 0.1 s
            EXPECT_EQ(web->isBuilding, std::string(c.tag) == "FreeClimb");
        }
    }
}

// Covers the two stages of destruction with one live object as a control. The hits are built by
// hand, so no ray has to find an object that is already gone.
TEST(StruckObject, AnObjectGoneOrGoingIsSkippedWithAWarning) {
    TestWorld w;
    w.install_physics();
    w.load_scene("Street", [](SceneBuilder& b) {
        b.object("Going").add_component<Collider>();
        b.object("Gone").add_component<Collider>();
        b.object("Staying").add_component<Collider>();
    });
    auto hit_on = [&w](const char* name) {
        RaycastHit hit;
        hit.collider = w.find(name)->get_component<Collider>();
        return hit;
    };
    // All three hits are taken while their objects exist, as an attack would hold them when the
    // object goes afterwards.
    const RaycastHit going = hit_on("Going");
    const RaycastHit gone = hit_on("Gone");
    const RaycastHit staying = hit_on("Staying");
    w.world().destroy(*w.find("Gone"));
    // The frame completes the destruction of "Gone". "Going" is destroyed after it with no frame
    // in between, so it is still pending when it is checked and its name can still be logged.
    w.step_frames(1);
    w.world().destroy(*w.find("Going"));
    w.log().clear();

    // The second argument only labels the warning, which is how the two expected lines come to
    // begin with "Beam" and "Web".
    EXPECT_EQ(attack_targets::struck_object(going, "Beam"), nullptr);
    EXPECT_EQ(attack_targets::struck_object(gone, "Web"), nullptr);
    EXPECT_EQ(attack_targets::struck_object(staying, "Beam"), w.find("Staying"));
    EXPECT_EQ(w.log_texts(LogLevel::Warning), (Lines{"Beam hit 'Going', which is being destroyed; skipped",
                                                     "Web hit an object that has been destroyed; skipped"}));
}

// The chain is Top, Middle, Bottom. From Bottom, 0 levels gives Bottom itself, 2 gives Top, and 3
// goes past the root, which yields null and a warning.
TEST(TargetOf, ReachesUpTheChainOrWarnsWhereItEnds) {
    TestWorld w;
    SceneObject* top = nullptr;
    SceneObject* bottom = nullptr;
    w.load_scene("Chain", [&](SceneBuilder& b) {
        top = &b.object("Top");
        bottom = &b.tagged("Bottom", "CardCars", &b.object("Middle", top));
    });
    EXPECT_EQ(attack_targets::target_of(*bottom, 0), bottom);
    EXPECT_EQ(attack_targets::target_of(*bottom, 2), top);
    w.log().clear();
    EXPECT_EQ(attack_targets::target_of(*bottom, 3), nullptr);
    EXPECT_EQ(w.log_texts(LogLevel::Warning),
              Lines{"'CardCars' collider 'Bottom' has no target 3 levels above it; skipped"});
}

}  // namespace
}  // namespace hero_city
