// The game's steps at a death of the character kit: after the kit's own event, a dead hero loses the
// level and a dead enemy counts, pays, burns and goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kits/minimap/minimap_icon.h"
#include "missions/character_death_hook.h"
#include "missions/fire_particle_on.h"
#include "platform/kits/character_health.h"
#include "support/missions_fixture.h"

namespace hero_city {
namespace {

using Lines = std::vector<std::string>;

/// Stands in for the character kit's own reaction to a death: notes what the game had done by then.
class KitReaction final : public Component {
public:
    // One entry per kit event, in the order the events came, each with the counters and status at
    // that moment.
    std::vector<std::string> seen;
};

/// Level 3 with hero 3 and one enemy of the character kit, "Kit Enemy" (tag "Enemy"), with a minimap
/// icon and a fire effect "Enemy Fire" that starts hidden. Hero and enemy carry the death hook from
/// the start; the kit's reaction is added after it, so only the health's own order can put it first.
struct DeathScene {
    // Coins start at 100 so that a payment of 400 reads as 500 and an unpaid death still reads as
    // 100, neither of which could be mistaken for an empty value.
    MissionsFixture f{{.level = 3,
                       .preferences = {{"Counts", 0}, {"Coins", 100}},
                       .author = [](AuthoredMissions& a) { author(a); }}};

    // Static because it serves the initializer of f, at which point the fixture member is not yet
    // built and must not be used.
    static void author(AuthoredMissions& a) {
        SceneBuilder& b = a.builder;
        SceneObject& enemy = b.tagged("Kit Enemy", "Enemy");
        enemy.add_component<CharacterHealth>();
        enemy.add_component<CharacterDeathHook>();
        enemy.add_component<MinimapIcon>();
        SceneObject& fire = b.object("Enemy Fire", &enemy);
        fire.set_active(false);
        enemy.add_component<FireParticleOn>().FireParticles = fire;
        b.object("Kit").add_component<KitReaction>();
        // Players is indexed from zero, so entry 2 is "Hero 3".
        SceneObject& hero = *a.controller.Players[2].PlayerObject;
        hero.add_component<CharacterHealth>();
        hero.add_component<CharacterDeathHook>();
    }

    // Adds the kit's listener to both healths once the scene is loaded. The listeners capture
    // this, so a DeathScene must stay where it was built and not be copied or moved.
    DeathScene() {
        for (const char* name : {"Kit Enemy", "Hero 3"}) {
            CharacterHealth& h = health(name);
            h.add_death_listener(kit(), [this](CharacterHealth& dead) {
                kit().seen.push_back(dead.object().name() + (dead.dead() ? " dead" : " alive") + ", Counts " +
                                     std::to_string(f.pref("Counts")) + ", Coins " +
                                     std::to_string(f.pref("Coins")) + ", status '" + f.game().GameStatus +
                                     "'");
            });
        }
        // Drops the lines of the setup, so the tests can compare the whole log.
        f.test().log().clear();
    }

    // Looks the object up on every call and dereferences the result, so it may be called only
    // while that object still exists. The same goes for the two helpers below.
    CharacterHealth& health(const char* name) { return *f.find_any(name)->get_component<CharacterHealth>(); }
    KitReaction& kit() { return *f.find_any("Kit")->get_component<KitReaction>(); }
    MinimapMarker& marker() { return *f.find_any("Kit Enemy")->get_component<MinimapMarker>(); }
};

// The payment takes Coins from 100 to 500, and the second log line is that new total, not the
// amount paid.
TEST(CharacterDeath, AnEnemyCountsPaysBurnsAndGoesFiveSecondsLater) {
    DeathScene s;
    s.health("Kit Enemy").change_health(0.0f);
    EXPECT_EQ(s.f.pref("Counts"), 1);
    EXPECT_EQ(s.f.pref("Coins"), 500);
    EXPECT_EQ(s.f.test().log_texts(), (Lines{"Count Is :1", "500"}));
    EXPECT_TRUE(s.marker().removed());
    EXPECT_TRUE(s.f.shown("Enemy Fire"));
    EXPECT_TRUE(s.f.shown("Coins Collect"));

    // Stops 0.1 s short of the removal time to show that the enemy is still there, then steps the
    // remaining 0.1 s to see it go.
    s.f.step_seconds(CharacterDeathHook::kEnemyRemovalSeconds - 0.1);
    EXPECT_NE(s.f.find_any("Kit Enemy"), nullptr);
    s.f.step_seconds(0.1);
    EXPECT_EQ(s.f.find_any("Kit Enemy"), nullptr);
    EXPECT_EQ(s.f.find_any("Enemy Fire"), nullptr) << "the fire goes with its enemy";
    EXPECT_NE(s.f.game().GameStatus, kGameStatusLoose);
}

// The enemy's event still sees Counts 0 and Coins 100. The hero's event sees 1 and 500, because
// the game's steps for the enemy were done by then, but an empty status, because the hero's own
// loss comes after the kit's event.
TEST(CharacterDeath, TheKitsEventComesFirstThenTheGamesSteps) {
    DeathScene s;
    // A value below zero is a death just as zero is.
    s.health("Kit Enemy").change_health(-30.0f);
    s.health("Hero 3").change_health(0.0f);
    EXPECT_EQ(s.kit().seen, (Lines{"Kit Enemy dead, Counts 0, Coins 100, status ''",
                                   "Hero 3 dead, Counts 1, Coins 500, status ''"}));
    EXPECT_EQ(s.f.game().GameStatus, kGameStatusLoose);
}

// Three hits fall in one frame and a fourth in the next, all before the enemy is removed.
TEST(CharacterDeath, AnEnemyPaysOnceHoweverOftenItIsHitWhileDead) {
    DeathScene s;
    CharacterHealth& enemy = s.health("Kit Enemy");
    enemy.change_health(0.0f);
    enemy.change_health(0.0f);
    enemy.change_health(-50.0f);
    s.f.step_frames(1);
    enemy.change_health(0.0f);
    EXPECT_EQ(s.f.pref("Counts"), 1);
    EXPECT_EQ(s.f.pref("Coins"), 500);
    // The kit's listener heard one event too, so the repeats are stopped in the health and not
    // only in the game's hook.
    EXPECT_EQ(s.kit().seen.size(), 1u);
}

// Counts stays 0 and Coins stays 100, so the hook tells the hero's death from an enemy's.
TEST(CharacterDeath, TheHeroLosesTheLevelWithReasonZeroAndNothingElse) {
    DeathScene s;
    s.health("Hero 3").change_health(0.0f);
    EXPECT_EQ(s.f.game().GameStatus, kGameStatusLoose);
    EXPECT_EQ(s.f.pref("Counts"), 0);
    EXPECT_EQ(s.f.pref("Coins"), 100);
    s.f.step_seconds(GameplayFixture::kLooseDelay + 0.1);
    EXPECT_TRUE(s.f.shown("LevelFailed"));
    EXPECT_EQ(s.f.label_text("Reason Text"), "Time is up !");
    EXPECT_NE(s.f.find_any("Hero 3"), nullptr) << "the hero is not removed";
    // Raising the health to 50 revives the hero, so the next drop to 0 is a new death with its own
    // event, unlike a further hit on a dead character.
    s.health("Hero 3").change_health(50.0f);
    s.health("Hero 3").change_health(0.0f);
    EXPECT_EQ(s.f.test().log_texts(LogLevel::Warning), Lines{"Game loose being called multiple times !"})
        << "a second death is reported, and the game state turns it down";
}

// Killing the copy must count once and leave the template's marker alone, so the copied hook has
// to listen to the copy's health and not to the template's.
TEST(CharacterDeath, ACopiedEnemyBringsItsOwnHook) {
    DeathScene s;
    SceneObject& copy = s.f.world().instantiate(*s.f.test().find("Kit Enemy"), Vec3{3, 0, 3}, Quat{});
    copy.get_component<CharacterHealth>()->change_health(0.0f);
    EXPECT_EQ(s.f.pref("Counts"), 1);
    EXPECT_TRUE(copy.get_component<MinimapMarker>()->removed());
    EXPECT_FALSE(s.marker().removed()) << "the template lives on";
    s.f.step_seconds(CharacterDeathHook::kEnemyRemovalSeconds);
    // Checked after the removal time has passed, when a removal aimed at the wrong object would
    // show.
    EXPECT_NE(s.f.test().find("Kit Enemy"), nullptr);
}

// There is no manager in this scene. "Bare Enemy" has neither marker nor fire, "Unfed Enemy" has a
// FireParticleOn with nothing assigned, and "Lonely Hook" has no health to listen to.
TEST(CharacterDeath, AnEnemyWithoutMarkerFireOrManagerStillGoes) {
    TestWorld w;
    w.load_scene("Street", [](SceneBuilder& b) {
        SceneObject& enemy = b.tagged("Bare Enemy", "Enemy");
        enemy.add_component<CharacterHealth>();
        enemy.add_component<CharacterDeathHook>();
        b.tagged("Unfed Enemy", "Enemy").add_component<FireParticleOn>();
        b.object("Lonely Hook").add_component<CharacterDeathHook>();
    });
    // Health and hook are added after the load, health first, so a hook that joins a running scene
    // is covered as well.
    w.find("Unfed Enemy")->add_component<CharacterHealth>();
    w.find("Unfed Enemy")->add_component<CharacterDeathHook>();
    w.find("Bare Enemy")->get_component<CharacterHealth>()->change_health(0.0f);
    w.find("Unfed Enemy")->get_component<CharacterHealth>()->change_health(0.0f);
    // The log is not cleared here, so the error about "Lonely Hook" comes first, followed by one
    // manager error for each of the two deaths.
    EXPECT_EQ(w.log_texts(LogLevel::Error),
              (Lines{"No CharacterHealth on 'Lonely Hook' for its death hook in the inspector !",
                     "No gamemanager_hero has been found in the scene !",
                     "No gamemanager_hero has been found in the scene !"}));
    EXPECT_EQ(w.log_texts(LogLevel::Warning),
              Lines{"FireParticles of 'Unfed Enemy' is not set in the inspector !"});
    w.step_seconds(CharacterDeathHook::kEnemyRemovalSeconds);
    EXPECT_EQ(w.find_any("Bare Enemy"), nullptr);
    EXPECT_EQ(w.find_any("Unfed Enemy"), nullptr);
}

}  // namespace
}  // namespace hero_city
