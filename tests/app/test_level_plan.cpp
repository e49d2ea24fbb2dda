// The autoplay bot playing small levels through the action map alone: soldiers shot with the gun,
// alien craft with the beam, level 6's target cars with a civilian car in the way, and a rescue
// walked from the pick-up point to the drop point.
#include "app/level_plan.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/autoplay_bot.h"
#include "kits/character/character_controller.h"
#include "kits/character/gun.h"
#include "kits/character/melee.h"
#include "kits/character/third_person_camera.h"
#include "kits/soldier/soldier_hit_box.h"
#include "missions/drop_scrit.h"
#include "missions/pick_script.h"
#include "support/attack_scene.h"
#include "support/bot_driving.h"
#include "support/character_scene.h"
#include "support/missions_fixture.h"

namespace hero_city {
namespace {

/// Frames a small level may take before the bot counts as having failed it: two minutes of play.
constexpr std::uint64_t kLevelFrames = 7200;

Vec3 spawn(int level) { return MissionsFixture::spawn_position(level) * 1.0f; }
Vec3 around_spawn(int level, float x, float y, float z) {
    const Vec3 s = spawn(level);
    return Vec3{s.x + x, y, s.z + z};
}

/// Flat ground under every spawn, each hero walking by the character kit's controller on a capsule,
/// and the camera rig on the main camera; then `dress` adds the level's own content.
MissionOptions field(int level, std::function<void(AuthoredMissions&)> dress) {
    return MissionOptions{
        .level = level, .author = [dress = std::move(dress)](AuthoredMissions& a) {
            CharacterScene::box(a.builder, "Ground", Vec3{150, -0.5f, 0}, Vec3{500, 1, 500});
            for (const WeakRef<SceneObject>& hero : a.manager.Players) {
                Collider& body = hero->add_component<Collider>();
                body.shape = ColliderShape::Capsule;
                body.center = Vec3{0, CharacterScene::kHeroHeight * 0.5f, 0};
                body.radius = CharacterScene::kHeroRadius;
                body.height = CharacterScene::kHeroHeight;
                hero->add_component<CharacterController>();
            }
            a.manager.MainCamera->add_component<ThirdPersonCamera>();
            dress(a);
        }};
}

/// The hero 1 beam, its eyes at the hero's chest.
void fit_beam_on_hero(AuthoredMissions& a) {
    IronManAttack& beam = attack_scene::fit_beam(a);
    SceneObject& eyes = *beam.Eyes;
    eyes.set_parent(a.manager.Players[0].get());
    eyes.set_local_position(Vec3{0, 1.4f, 0});
}

/// Drives the level with the bot until the level is decided; the frames it took.
std::uint64_t play(MissionsFixture& f, InputDriver& bot) {
    return drive(f.test(), bot, kLevelFrames, [&] { return f.controller().level_decided(); });
}

/// Six soldiers round level 3's spawn, the sixth behind a wall.
MissionOptions soldiers_and_a_wall() {
    constexpr int kLevel = 3;
    return field(kLevel, [](AuthoredMissions& a) {
        // The gun strikes a soldier through the soldier kit's hit box beside his collider.
        const auto soldier = [&](int n, Vec3 at) {
            attack_scene::add_target(a.builder, "Soldier " + std::to_string(n), "TAI", at, 0)
                .add_component<SoldierHitBox>();
        };
        for (int i = 0; i < 5; ++i)
            soldier(i + 1, around_spawn(kLevel, 12.0f * static_cast<float>(i) - 24.0f, 1.0f, 22.0f));
        // The sixth stands behind a wall: he is seen only from round its end.
        soldier(6, around_spawn(kLevel, 0, 1.0f, -20.0f));
        CharacterScene::box(a.builder, "Wall", around_spawn(kLevel, 0, 3.0f, -14.0f), Vec3{14, 6, 1});
    });
}

TEST(LevelPlan, GunHeroShootsSixSoldiersOneBehindAWallAndTakesTheNextLevel) {
    MissionsFixture f(soldiers_and_a_wall());
    auto bot = make_autoplay_bot(7);
    const std::uint64_t frames = play(f, *bot);
    ASSERT_LT(frames, kLevelFrames) << "the level was decided";
    EXPECT_EQ(f.pref("Counts"), 6);
    EXPECT_NE(f.game().GameStatus, "Loose");
    // The completion panel comes after the win's delay; the bot takes its next-level button.
    drive(f.test(), *bot, 600, [&] { return f.world().scene_name() != "GamePlay"; });
    EXPECT_EQ(f.world().scene_name(), "LevelSelection");
}

TEST(LevelPlan, BeamHeroShootsDownTwoCraftOneBehindHim) {
    constexpr int kLevel = 7;
    MissionsFixture f(field(kLevel, [](AuthoredMissions& a) {
        fit_beam_on_hero(a);
        attack_scene::add_target(a.builder, "Craft A", "Spaceship", around_spawn(kLevel, 30, 25, 40), 2);
        attack_scene::add_target(a.builder, "Craft B", "Spaceship", around_spawn(kLevel, -40, 12, -35), 2);
    }));
    auto bot = make_autoplay_bot(7);
    ASSERT_LT(play(f, *bot), kLevelFrames);
    EXPECT_EQ(f.pref("Counts"), 2);
    EXPECT_FALSE(f.shown("Craft A"));
    EXPECT_FALSE(f.shown("Craft B"));
}

TEST(LevelPlan, LevelSixTargetCarsAreShotAndTheCivilianCarInTheWayNever) {
    constexpr int kLevel = 6;
    MissionsFixture f(field(kLevel, [](AuthoredMissions& a) {
        fit_beam_on_hero(a);
        for (int i = 0; i < 5; ++i) {
            const float x = 15.0f * static_cast<float>(i) - 30.0f;
            attack_scene::add_target(a.builder, "Target Car " + std::to_string(i + 1), "Level6Cars",
                                     around_spawn(kLevel, x, 1.0f, 30.0f), 0);
        }
        // Right in front of the middle target car, between it and the hero.
        attack_scene::add_target(a.builder, "Civilian Car", "carDestory",
                                 around_spawn(kLevel, 0, 1.0f, 26.0f), 3);
    }));
    auto bot = make_autoplay_bot(7);
    ASSERT_LT(play(f, *bot), kLevelFrames);
    EXPECT_EQ(f.pref("CountsL6"), 5);
    EXPECT_EQ(f.pref("Counts"), 0) << "no civilian car was shot";
    EXPECT_TRUE(f.shown("Civilian Car"));
    EXPECT_NE(f.game().GameStatus, "Loose");
}

TEST(LevelPlan, RescueWalksToThePickUpPointThenTheDropPointTwice) {
    constexpr int kLevel = 10;
    MissionsFixture f(field(kLevel, [](AuthoredMissions& a) {
        const auto point = [](SceneObject& o, Vec3 at) {
            o.set_position(at);
            Collider& box = o.add_component<Collider>();
            box.size = Vec3{3, 3, 3};
            box.isTrigger = true;
        };
        point(*a.manager.pickobjectl10, around_spawn(kLevel, 25, 1.5f, 12));
        a.manager.pickobjectl10->add_component<pickScript>();
        point(*a.manager.dropobjectl10, around_spawn(kLevel, -18, 1.5f, 28));
        a.manager.dropobjectl10->add_component<DropScrit>();
    }));
    auto bot = make_autoplay_bot(7);
    ASSERT_LT(play(f, *bot), kLevelFrames);
    EXPECT_EQ(f.pref("CountsL6"), 4);
    EXPECT_NE(f.game().GameStatus, "Loose");
}

TEST(LevelPlan, AHeroWithOnlyHisFistsWalksUpToEachBrawlerAndStrikes) {
    constexpr int kLevel = 3;
    MissionsFixture f(field(kLevel, [](AuthoredMissions& a) {
        SceneObject& hero = *a.manager.Players[2];
        hero.find_child("Hero 3 Gun")->get_component<Gun>()->set_enabled(false);
        hero.add_component<Melee>();
        for (int i = 0; i < 6; ++i) {
            const float x = 8.0f * static_cast<float>(i) - 20.0f;
            attack_scene::add_target(a.builder, "Brawler " + std::to_string(i + 1), "Enemy",
                                     around_spawn(kLevel, x, 1.0f, 12.0f), 0);
        }
    }));
    auto bot = make_autoplay_bot(7);
    ASSERT_LT(play(f, *bot), kLevelFrames);
    EXPECT_EQ(f.pref("Counts"), 6);
    EXPECT_NE(f.game().GameStatus, "Loose");
}

TEST(LevelPlan, AfterALossTheBotRetriesTheLevel) {
    MissionsFixture f(soldiers_and_a_wall());
    GameManager::Instance().GameLoose(0);  // the hero falls before the bot has done anything
    WeakRef<GameController> lost(&f.controller());
    auto bot = make_autoplay_bot(7);
    const std::uint64_t frames = drive(f.test(), *bot, 600, [&] { return lost.is_none(); });
    ASSERT_LT(frames, 600u) << "the failure panel's retry built the level afresh";
    f.step_frames(1);
    EXPECT_EQ(f.controller().currentLevel, 3);
    EXPECT_EQ(f.game().GameStatus, "") << "the retried level is in play again";
    EXPECT_FALSE(f.controller().level_decided());
}

TEST(LevelPlan, TheSameSeedGivesTheSameInputFrameByFrame) {
    // The wall makes the bot work loose, the one place its own random draws steer it.
    std::vector<FrameInput> runs[2];
    for (std::vector<FrameInput>& inputs : runs) {
        MissionsFixture f(soldiers_and_a_wall());
        auto bot = make_autoplay_bot(11);
        for (std::uint64_t frame = 0; frame < kLevelFrames && !f.controller().level_decided(); ++frame) {
            inputs.push_back(bot->next_frame(f.world(), frame));
            ASSERT_TRUE(apply_frame_input(f.test(), inputs.back()));
            f.step_frames(1);
        }
        EXPECT_EQ(f.pref("Counts"), 6) << "won";
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (std::size_t i = 0; i < runs[0].size(); ++i)
        ASSERT_EQ(runs[0][i], runs[1][i]) << "frame " << i;
}

}  // namespace
}  // namespace hero_city
