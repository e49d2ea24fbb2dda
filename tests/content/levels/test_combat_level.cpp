// The levels that fight, in the real "GamePlay" scene: each starts with its hero at its spawn, its
// objective shown, exactly the foes its count needs, all in play on the streets, and its task markers
// hidden; a player who turns the view onto a soldier and fires moves the count, and the markers come
// up as the kills mount.
#include "content/levels/combat_level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "content/game_city.h"
#include "content/gameplay_scene.h"
#include "frontend/hero_roster.h"
#include "kits/soldier/nav_graph.h"
#include "kits/soldier/soldier_pursuit.h"
#include "level/game_controller.h"
#include "level/game_manager.h"
#include "missions/gamemanager_hero.h"
#include "missions/health_script.h"
#include "platform/kits/character_health.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/services/preference_store.h"
#include "platform/ui/camera.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

constexpr float kDegrees = 180.0f / 3.14159265f;

/// The scene built with `level` chosen from the menus with its hero, and its first frame run.
struct PlayedLevel {
    TestWorld w;
    int level;
    explicit PlayedLevel(int n) : level(n) {
        w.install_physics();
        GameManager& game = GameManager::Instance();
        game.CurrentLevel = n;
        game.CurrentPlayer = required_hero(n);
        game.SessionStatus = 1;
        w.load_scene("GamePlay", build_gameplay_city_scene);
        w.step_frames(1);
    }
    GameController& controller() {
        return *w.world().find_with_tag("GameController")->get_component<GameController>();
    }
    SceneObject& root() { return *w.find("Level " + std::to_string(level)); }
    SceneObject& hero() { return *w.find(hero_name(required_hero(level))); }
    int counts() { return w.prefs().get_int("Counts", 0); }

    /// The soldiers and enemies alive anywhere in the scene: what a kill can still count.
    std::vector<SceneObject*> foes() {
        std::vector<SceneObject*> out;
        for (SceneObject* o : w.world().find_all_with_tag("TAI"))
            if (const HealthScript* h = o->get_component<HealthScript>(); h != nullptr && h->enabled())
                out.push_back(o);
        for (SceneObject* o : w.world().find_all_with_tag("Enemy"))
            if (const CharacterHealth* h = o->get_component<CharacterHealth>(); h != nullptr && !h->dead())
                out.push_back(o);
        return out;
    }

    /// Turns the view through the look action until the crosshair covers `target`'s body, as a player
    /// drags the look pad; false if it does not settle.
    bool aim_at(const SceneObject& target) {
        Camera& camera = *w.world().find("Main Camera")->get_component<Camera>();
        for (int frame = 0; frame < 30; ++frame) {
            const Vec3 to = target.position() + Vec3{0, 1.0f, 0} - camera.object().position();
            const Vec3 view = camera.forward();
            const float yaw = std::atan2(to.x, to.z) * kDegrees - std::atan2(view.x, view.z) * kDegrees;
            const float pitch = std::atan2(to.y, std::hypot(to.x, to.z)) * kDegrees -
                                std::atan2(view.y, std::hypot(view.x, view.z)) * kDegrees;
            const float wrapped = std::remainder(yaw, 360.0f);
            if (std::fabs(wrapped) < 0.2f && std::fabs(pitch) < 0.2f) return true;
            w.actions().scripted().turn(ActionAxes{wrapped, pitch});
            w.step_frames(1);
        }
        return false;
    }

    /// What the crosshair would meet first on the straight line from the camera to `target`'s body.
    bool in_clear_view(const SceneObject& target) {
        const Vec3 from = w.world().find("Main Camera")->position();
        const Vec3 to = target.position() + Vec3{0, 1.0f, 0} - from;
        RaycastHit hit;
        return w.world().physics()->raycast(from, to, length(to) + 1.0f, hit) &&
               (hit.object() == &target || hit.object()->is_descendant_of(target));
    }

    /// A frame of running, through the move, sprint and look actions, towards `goal`: straight at it
    /// when it is `in_sight`, otherwise along the streets' waypoints.
    void run_towards(Vec3 goal, bool in_sight) {
        const Vec3 feet = hero().position();
        Vec3 next = goal;
        std::vector<Vec3> way;
        NavGraph& streets = *w.world().find_object_of_type<NavGraph>();
        if (!in_sight && streets.find_path(feet, goal, way)) {
            // The way starts at the crossing nearest the hero: once on from there, to the next.
            const bool past_first = way.size() > 1 && distance(feet, way[1]) < distance(way[0], way[1]);
            next = way[past_first ? 1 : 0];
        }
        const Vec3 view = w.world().find("Main Camera")->forward();
        const float yaw = std::atan2(next.x - feet.x, next.z - feet.z) - std::atan2(view.x, view.z);
        const float pitch = -std::atan2(view.y, std::hypot(view.x, view.z));
        ScriptedActions& input = w.actions().scripted();
        input.turn(ActionAxes{std::remainder(yaw * kDegrees, 360.0f), pitch * kDegrees});
        input.set_move(ActionAxes{0, 1});
        input.hold(Action::Sprint);
        w.step_frames(1);
        input.set_move(ActionAxes{});
        input.release(Action::Sprint);
    }

    /// Plays as a player who hunts the nearest foe: runs the streets until it is near and in clear
    /// view, then lines up the crosshair and taps fire. True once the level is won within
    /// `limit_frames`; false when it is lost or time is up.
    bool hunt_them_all(int limit_frames) {
        GameManager& game = GameManager::Instance();
        const std::uint64_t last = w.world().frame_count() + static_cast<std::uint64_t>(limit_frames);
        while (w.world().frame_count() < last) {
            if (game.GameStatus == kGameStatusLoose) return false;
            if (game.Objectives == 0) return true;
            const std::vector<SceneObject*> alive = foes();
            if (alive.empty()) {
                w.step_frames(1);
                continue;
            }
            const Vec3 feet = hero().position();
            SceneObject& nearest = **std::min_element(alive.begin(), alive.end(), [&](auto* a, auto* b) {
                return distance(a->position(), feet) < distance(b->position(), feet);
            });
            const bool seen = in_clear_view(nearest);
            if (!seen || distance(nearest.position(), feet) > 25.0f) {
                run_towards(nearest.position(), seen);
                continue;
            }
            aim_at(nearest);
            w.actions().scripted().hold(Action::Fire);
            w.step_frames(1);
            w.actions().scripted().release(Action::Fire);
            w.step_frames(3);
        }
        return false;
    }

    /// Taps fire on `target`, a shot a press, until the count moves; false if it has not within a
    /// hundred presses.
    bool shoot_down(const SceneObject& target) {
        const int before = counts();
        for (int press = 0; press < 100 && counts() == before; ++press) {
            aim_at(target);
            w.actions().scripted().hold(Action::Fire);
            w.step_frames(1);
            w.actions().scripted().release(Action::Fire);
            w.step_frames(7);
        }
        return counts() > before;
    }
};

struct LevelCase {
    int level;
    int count;  // "Counts" that finishes it
    bool counts_down;
    const char* quick_win_reward;  // logged at a win with half the level's time or more left
};

const LevelCase kLevels[] = {{2, 6, false, "Reward # 0-> 600 Coins"},
                             {3, 6, false, "Reward # 0-> 600 Coins"},
                             {4, 6, true, "Reward # 0-> 700 Coins"},
                             {9, 6, false, "Reward # 0-> 600 Coins"},
                             {11, 14, true, "Reward # 0-> 1000 Coins"}};

bool on_street(const CityLayout& layout, const SceneObject& o) {
    return layout.on_street(o.position().x, o.position().z);
}

TEST(CombatLevel, EachStartsWithItsHeroObjectiveAndExactlyTheFoesItsCountNeedsOnTheStreets) {
    for (const LevelCase& c : kLevels) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        PlayedLevel p(c.level);
        const CityLayout layout = game_city_layout(p.w.log());
        GameController& controller = p.controller();
        const Level_Data& data = controller.Levels[static_cast<std::size_t>(c.level - 1)];

        EXPECT_LT(
            distance(p.hero().position(), p.w.find("Spawn Level " + std::to_string(c.level))->position()),
            0.5f);
        ASSERT_EQ(data.Objectives.size(), 1u) << "one report finishes a level that counts kills";
        EXPECT_EQ(controller.FinishCount, 1);
        ASSERT_NE(data.Objectives[0].FinishPoint.get(), nullptr);
        EXPECT_TRUE(data.Objectives[0].FinishPoint->active_in_hierarchy());
        EXPECT_FALSE(data.Objectives[0].Instruction.empty());
        EXPECT_EQ(data.isTimeBased, c.counts_down);
        EXPECT_FALSE(data.RewardLevels.empty());

        const std::vector<SceneObject*> foes = p.foes();
        EXPECT_EQ(static_cast<int>(foes.size()), c.count) << "every foe in play is this level's, and no more";
        for (const SceneObject* foe : foes) {
            EXPECT_TRUE(foe->is_descendant_of(p.root())) << foe->name();
            if (const SoldierPursuit* legs = foe->get_component<SoldierPursuit>()) {
                EXPECT_FALSE(legs->cover_points.empty()) << foe->name() << " has no cover to take";
            }
            EXPECT_TRUE(on_street(layout, *foe)) << foe->name() << " stands off the streets";
            EXPECT_LT(distance(foe->position(), p.hero().position()), 150.0f)
                << foe->name() << " is far away";
        }
        for (const SceneObject* part : p.root().children())
            EXPECT_TRUE(on_street(layout, *part)) << part->name() << " is off the streets";
        EXPECT_EQ(p.counts(), 0);
        EXPECT_EQ(p.w.log_texts(LogLevel::Error), std::vector<std::string>{});
        EXPECT_EQ(p.w.log_texts(LogLevel::Warning), std::vector<std::string>{});
    }
}

TEST(CombatLevel, TheMarkersOfLevelsTwoAndNineComeUpAtTheSecondAndFourthKill) {
    struct MarkerCase {
        int level;
        WeakRef<SceneObject> gamemanager_hero::*second;
        WeakRef<SceneObject> gamemanager_hero::*third;
    };
    const MarkerCase cases[] = {{2, &gamemanager_hero::task2_L2, &gamemanager_hero::task3_L3},
                                {9, &gamemanager_hero::task2_L9, &gamemanager_hero::task3_L9}};
    for (const MarkerCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        PlayedLevel p(c.level);
        gamemanager_hero& missions = *p.w.world().find_object_of_type<gamemanager_hero>();
        SceneObject* second = (missions.*c.second).get();
        SceneObject* third = (missions.*c.third).get();
        ASSERT_NE(second, nullptr);
        ASSERT_NE(third, nullptr);
        EXPECT_TRUE(second->is_descendant_of(p.root()));
        for (int kill = 0; kill < 6; ++kill) {
            SCOPED_TRACE("kills " + std::to_string(kill));
            EXPECT_EQ(second->active_self(), kill >= 2);
            EXPECT_EQ(third->active_self(), kill >= 4);
            // Each kill as a death of the kit would make it, one at a time.
            SceneObject* foe = p.foes().front();
            if (HealthScript* soldier = foe->get_component<HealthScript>())
                soldier->Damage(1000.0f);
            else
                foe->get_component<CharacterHealth>()->change_health(0.0f);
            p.w.step_frames(1);
        }
        EXPECT_EQ(p.counts(), 6);
        EXPECT_EQ(GameManager::Instance().Objectives, 0) << "the sixth kill finishes the level";
    }
}

TEST(CombatLevel, TurningTheViewOntoASoldierAndFiringCountsTheKill) {
    PlayedLevel p(2);
    SceneObject& soldier = *p.w.find("Level 2 Soldier 1");
    // The hero walks up the street until the first soldier is in plain view.
    p.hero().set_position(Vec3{0, 0, 95});
    p.w.step_frames(1);
    ASSERT_TRUE(p.shoot_down(soldier)) << "four shots of the gun kill a soldier";
    EXPECT_EQ(p.counts(), 1);
    EXPECT_EQ(p.w.prefs().get_int("Coins", 0), 400);
    EXPECT_FALSE(soldier.get_component<HealthScript>()->enabled());
}

TEST(CombatLevel, TwoBlowsOfTheHerosMeleeKillAFoeOfEitherKit) {
    struct BlowCase {
        int level;
        const char* foe;
    };
    const BlowCase cases[] = {{2, "Level 2 Soldier 1"}, {3, "Level 3 Brawler 1"}};
    for (const BlowCase& c : cases) {
        SCOPED_TRACE(c.foe);
        PlayedLevel p(c.level);
        SceneObject& foe = *p.w.find(c.foe);
        for (int blow = 1; blow <= 2; ++blow) {
            // The hero steps up to it, facing it, as a player walks up to a foe.
            const Vec3 at = foe.position();
            p.hero().set_position(at - Vec3{0, 0, 1.2f});
            p.hero().set_rotation(Quat{});
            p.w.actions().scripted().hold(Action::Melee);
            p.w.step_frames(1);
            p.w.actions().scripted().release(Action::Melee);
            p.w.step_seconds(0.6);
        }
        EXPECT_EQ(p.counts(), 1) << "50 a blow";
    }
}

TEST(CombatLevel, AHeroWhoOnlyWaitsAtTheSpawnIsHuntedDownAndTheLevelLost) {
    struct WaitCase {
        int level;
        const char* who;
    };
    const WaitCase cases[] = {{2, "soldiers come down the street and shoot"},
                              {3, "aliens walk up and strike"}};
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.who);
        PlayedLevel p(c.level);
        CharacterHealth& hero = *p.hero().get_component<CharacterHealth>();
        double waited = 0.0;
        for (; waited < 120.0 && GameManager::Instance().GameStatus != kGameStatusLoose; waited += 1.0)
            p.w.step_seconds(1.0);
        EXPECT_TRUE(hero.dead());
        EXPECT_EQ(GameManager::Instance().GameStatus, kGameStatusLoose);
        EXPECT_GT(waited, 10.0) << "a fight the player has time to win";
        EXPECT_EQ(p.counts(), 0) << "the foes never kill each other";
    }
}

TEST(CombatLevel, APlayerWhoHuntsTheFoesDownFromTheSpawnWinsInAFewThousandFrames) {
    for (const LevelCase& c : kLevels) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        PlayedLevel p(c.level);
        const std::uint64_t start = p.w.world().frame_count();
        EXPECT_TRUE(p.hunt_them_all(2 * 60 * 60)) << "still " << p.foes().size() << " foes, hero at "
                                                  << p.hero().get_component<CharacterHealth>()->health();
        EXPECT_EQ(p.counts(), c.count);
        EXPECT_TRUE(p.w.logged("Count Is :" + std::to_string(c.count)));
        EXPECT_TRUE(p.w.logged(c.quick_win_reward)) << "won well inside the level's time";
        EXPECT_EQ(p.w.log_texts(LogLevel::Error), std::vector<std::string>{});
        EXPECT_EQ(p.w.log_texts(LogLevel::Warning), std::vector<std::string>{});
        std::printf("level %d: won in %llu frames, %.0f health left\n", c.level,
                    static_cast<unsigned long long>(p.w.world().frame_count() - start),
                    static_cast<double>(p.hero().get_component<CharacterHealth>()->health()));
    }
}

}  // namespace
}  // namespace hero_city
