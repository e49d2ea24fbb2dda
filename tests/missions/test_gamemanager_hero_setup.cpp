// The hero mission manager's hero set-up: the web heroes not chosen, the chosen hero at the level's
// spawn point with his data and controls, and hero 1's flight effects.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "kits/minimap/minimap_view.h"
#include "missions/gamemanager_hero.h"
#include "support/missions_fixture.h"

namespace hero_city {
namespace {

using Lines = std::vector<std::string>;

// All the kit objects the test watches, including those a given hero's set-up leaves alone. An
// object missing from this list could change state without a test noticing.
const char* const kKitObjects[] = {"IronManData_V",    "IronManControls_c",   "SpiderData_V",
                                   "SpiderControls_c", "ShootingMaleeData_V", "Shootingmalee_C",
                                   "malee_C"};

/// What each hero's set-up switches on and off; everything else keeps its state.
struct KitSwitch {
    // An object in neither list must keep the state the scene gave it, which the grid test below
    // checks from both starting states.
    std::vector<std::string> on;
    std::vector<std::string> off;
};

// Heroes 4 and 5 share the default case. Heroes 2 and 3 share one data object and differ in which
// of malee_C and Shootingmalee_C is on. None of the objects ending in _V is in an off list, so
// another hero's data object stays as it was.
KitSwitch kit_switch(int hero) {
    switch (hero) {
        case 1:
            return {{"IronManData_V", "IronManControls_c"},
                    {"SpiderControls_c", "Shootingmalee_C", "malee_C"}};
        case 2:
            return {{"ShootingMaleeData_V", "malee_C"},
                    {"Shootingmalee_C", "IronManControls_c", "SpiderControls_c"}};
        case 3:
            return {{"ShootingMaleeData_V", "Shootingmalee_C"},
                    {"IronManControls_c", "SpiderControls_c", "malee_C"}};
        default:
            return {{"SpiderData_V", "SpiderControls_c"},
                    {"Shootingmalee_C", "malee_C", "IronManControls_c"}};
    }
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& n : names)
        if (n == name) return true;
    return false;
}

std::string hero_name(int hero) { return "Hero " + std::to_string(hero); }

TEST(HeroSetUp, EveryHeroStandsAtEveryLevelsSpawnPointWithHisDataAndControls) {
    for (int level = 1; level <= MissionsFixture::kLevels; ++level) {
        for (int hero = 1; hero <= MissionsFixture::kHeroes; ++hero) {
            SCOPED_TRACE("level " + std::to_string(level) + ", hero " + std::to_string(hero));
            // Half the scenes start with every kit object on, half with every one off, so both
            // directions of every switch are seen.
            const bool kit_start = (level + hero) % 2 == 0;
            // Level 1 with hero 1 starts with the kit on (1 + 1 is even) and level 1 with hero 2
            // with it off. Since the sum changes parity from one level to the next, each hero is
            // tried from both states.
            MissionsFixture f({.level = level, .hero = hero, .hero_kit_objects_active = kit_start});
            for (int other = 1; other <= MissionsFixture::kHeroes; ++other)
                EXPECT_EQ(f.shown(hero_name(other)), other == hero) << hero_name(other);

            const SceneObject& character = *f.find_any(hero_name(hero));
            // The fixture gives the manager's spawn point and the level's own spawn as separate
            // places, so an exact match here shows that the manager moved the hero last.
            EXPECT_EQ(character.position(), MissionsFixture::spawn_position(level));
            // Only the position comes from the manager's spawn point; the turn is the level's own.
            const SceneObject& level_spawn = *f.find_any("Level " + std::to_string(level) + " Spawn");
            EXPECT_LT(angle_between(character.rotation(), level_spawn.rotation()), 0.01f);

            const KitSwitch expected = kit_switch(hero);
            for (const char* name : kKitObjects) {
                // An object in the on list must show whatever its start. Any other shows only if
                // it started on and is not switched off. For hero 1, SpiderControls_c is hidden
                // from either start, while SpiderData_V simply follows kit_start.
                const bool state =
                    contains(expected.on, name) || (kit_start && !contains(expected.off, name));
                EXPECT_EQ(f.shown(name), state) << name;
            }
            // The fixture's level 2 places hero 3 as its secondary hero: the level controller says so.
            const Lines errors = level == 2 && hero == 3
                                     ? Lines{"Secondary player at Index->2 already specified as primary !"}
                                     : Lines{};
            EXPECT_EQ(f.errors(), errors);
        }
    }
}

TEST(HeroSetUp, TheWebHeroesNotChosenGoWhenTheManagerIsCreated) {
    // No level controller here: what the heroes look like afterwards is the manager's doing alone.
    struct Case {
        int hero;
        std::array<bool, 5> active;
        const char* why;
    };
    // Only heroes 4 and 5 are ever switched off here; heroes 1 to 3 stay active even when not
    // chosen. A number outside 1 to 5 matches no hero, and then nobody is switched off.
    const Case cases[] = {
        {1, {true, true, true, false, false}, "hero 1"}, {2, {true, true, true, false, false}, "hero 2"},
        {3, {true, true, true, false, false}, "hero 3"}, {4, {true, true, true, true, false}, "hero 4"},
        {5, {true, true, true, false, true}, "hero 5"},  {6, {true, true, true, true, true}, "no such hero"},
        {0, {true, true, true, true, true}, "hero 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TestWorld w;
        // The choice is set before the scene loads, because the manager acts on it while it is
        // being created. Setting it afterwards would come too late.
        GameManager::Instance().CurrentPlayer = c.hero;
        w.load_scene("Heroes", [](SceneBuilder& b) {
            auto& m = b.object("Mission Manager").add_component<gamemanager_hero>();
            // The heroes go in by number, so hero n sits at index n - 1, the place the manager
            // looks him up.
            for (int hero = 1; hero <= MissionsFixture::kHeroes; ++hero)
                m.Players.emplace_back(b.object(hero_name(hero)));
        });
        // Looked up with find_any, since some of the heroes are expected to be inactive.
        for (int hero = 1; hero <= MissionsFixture::kHeroes; ++hero)
            EXPECT_EQ(w.find_any(hero_name(hero))->active_self(),
                      c.active[static_cast<std::size_t>(hero - 1)])
                << hero_name(hero);
    }
}

TEST(HeroSetUp, AHeroTheSceneLacksIsLoggedAndNothingIsSwitched) {
    // Hero 6 is one past the last. The kit starts switched on so that any switching off would be
    // seen.
    MissionsFixture f({.level = 2, .hero = 6, .hero_kit_objects_active = true});
    // Both lines are about the same hero: the first counts from 1, the second gives the list
    // index, which counts from 0.
    EXPECT_EQ(f.errors(), (Lines{"Player->6 has not been assigned in the inspector !",
                                 "Players at Index->5 has not been assigned in the inspector !"}));
    for (int hero = 1; hero <= MissionsFixture::kHeroes; ++hero)
        EXPECT_FALSE(f.shown(hero_name(hero))) << hero_name(hero);
    for (const char* name : kKitObjects)
        EXPECT_TRUE(f.shown(name)) << name;
}

TEST(HeroSetUp, ASpawnPointTheSceneLacksIsLoggedAndTheHeroStaysWhereTheLevelPutHim) {
    MissionsFixture f(
        {.level = 12, .author = [](AuthoredMissions& a) { a.manager.SpawnPostion.resize(11); }});
    // Level 12 uses index 11, and a list cut to 11 entries ends at index 10. The missing entry
    // costs the hero only his move; his data and controls are still switched on, as the last
    // checks show.
    EXPECT_EQ(f.errors(), Lines{"SpawnPostion at Index->11 has not been assigned in the inspector !"});
    EXPECT_TRUE(f.shown("Hero 5"));
    EXPECT_EQ(f.find_any("Hero 5")->position(), f.find_any("Level 12 Spawn")->position());
    EXPECT_TRUE(f.shown("SpiderData_V"));
    EXPECT_TRUE(f.shown("SpiderControls_c"));
}

TEST(HeroSetUp, TheMinimapFollowsTheChosenHero) {
    for (int hero = 1; hero <= MissionsFixture::kHeroes; ++hero) {
        SCOPED_TRACE(hero_name(hero));
        // Filled in by the author callback while the fixture is being built. It points into that
        // scene, so it may be used only as long as the fixture lives.
        MinimapView* map = nullptr;
        MissionsFixture f({.level = 3, .hero = hero, .author = [&](AuthoredMissions& a) {
                               map = &a.builder.object("Minimap").add_component<MinimapView>();
                               // All heroes are offered as targets in number order, so the map has
                               // to pick the chosen one and can't succeed by having no other
                               // choice.
                               for (int k = 1; k <= MissionsFixture::kHeroes; ++k)
                                   map->targets.emplace_back(a.controller.Players[k - 1].PlayerObject);
                           }});
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->target(), f.find_any(hero_name(hero)));
    }
}

// The two operations are called directly, without the flight key, so a failure here lies in the
// effects and not in the flight toggle.
TEST(HeroOneFlight, TheEffectsFollowTheParticleOperations) {
    MissionsFixture f({.level = 7});
    gamemanager_hero& m = f.manager();
    m.particlesOn();
    EXPECT_TRUE(f.shown("Jet Flame Left"));
    EXPECT_TRUE(f.shown("Jet Flame Right"));
    m.particlesOff();
    EXPECT_FALSE(f.shown("Jet Flame Left"));
    EXPECT_FALSE(f.shown("Jet Flame Right"));
}

}  // namespace
}  // namespace hero_city
