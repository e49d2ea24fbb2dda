// Level 7 played through its one road: hero 1 holds H, the beam brings down both alien craft, the
// mission manager reports the task done, and the level controller wins, saves, shows its panel and
// leads on to level selection.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "persistence/save_data.h"
#include "support/attack_scene.h"

namespace hero_city {
namespace {

using namespace attack_scene;
using Lines = std::vector<std::string>;

constexpr float kCraftAhead = 30.0f;

void aim(MissionsFixture& f, float yaw) { f.find_any("Main Camera")->set_euler_angles(Vec3{0, yaw, 0}); }

Vec3 ahead(float yaw) { return kAim + rotate(euler(0, yaw, 0), Vec3{0, 0, kCraftAhead}); }

TEST(RoadOfOneEvent, TwoCraftShotDownByTheBeamWinLevelSeven) {
    MissionsFixture f(
        {.level = 7, .author = [](AuthoredMissions& a) {
             fit_beam(a);
             add_target(a.builder, "Spaceship A", "Spaceship", ahead(0), levels_above("Spaceship"));
             add_target(a.builder, "Spaceship B", "Spaceship", ahead(90), levels_above("Spaceship"));
         }});
    ASSERT_EQ(f.game().CurrentPlayer, 1);
    SaveData::Instance->Level = 7;  // level 7 is the highest unlocked one
    RecordingAudioOutput& audio = f.test().audio();
    aim(f, 0);
    f.test().log().clear();

    f.test().hold_key(Key::H);
    f.step_frames(1);  // H goes down: the beam is armed
    f.step_frames(1);  // the first ray: craft A
    EXPECT_FALSE(f.shown("Spaceship A"));
    EXPECT_EQ(f.pref("Counts"), 1);
    aim(f, 90);
    f.step_frames(1);  // craft B
    EXPECT_FALSE(f.shown("Spaceship B"));
    EXPECT_EQ(f.pref("Counts"), 2);
    EXPECT_EQ(f.game().Objectives, 1);  // the manager looks at the count in its next update

    f.test().release_key(Key::H);
    f.step_frames(1);  // the manager reports the task done; the beam's last ray meets nothing
    EXPECT_EQ(f.game().Objectives, 0);
    EXPECT_EQ(f.game().GameStatus, "");
    EXPECT_EQ(audio.count(AudioEventKind::OneShot, "Level Complete"), 1);
    EXPECT_EQ(SaveData::Instance->Level, 8);
    const std::optional<SaveData> saved = f.gameplay().saved_progress();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->Level, 8);

    EXPECT_EQ(f.test().log_texts(LogLevel::Info),
              (Lines{"Hit H", "CALL", "SPaceShip Deduct", "400", "Count Is :1", "CALL", "SPaceShip Deduct",
                     "800", "Count Is :2", "CALL"}));
    EXPECT_EQ(f.test().log_texts(LogLevel::Warning), Lines{});
    EXPECT_EQ(f.errors(), Lines{});
    EXPECT_EQ(f.pref("Coins"), 800);
    EXPECT_EQ(audio.count(AudioEventKind::Play, "Fire Clip"), 2);
    EXPECT_EQ(audio.count(AudioEventKind::Play, "Lazer Clip"), 1);
    EXPECT_EQ(audio.count(AudioEventKind::Pause, "Lazer Clip"), 1);
    for (const char* craft : {"Spaceship A", "Spaceship B"})
        EXPECT_TRUE(f.find_any(craft)->get_component<MinimapIcon>()->removed()) << craft;
    EXPECT_EQ(explosions(f, "Spaceship Blast"), 2);

    EXPECT_FALSE(f.shown("LevelComplete"));
    f.step_seconds(GameplayFixture::kWinDelay + 0.1);
    EXPECT_TRUE(f.shown("LevelComplete"));
    EXPECT_FALSE(f.shown("LevelFailed"));

    // The next-level button leads to level selection, which reads level 8 as open.
    ASSERT_TRUE(f.test().click("Next Button"));
    f.step_frames(2);
    EXPECT_EQ(f.world().scene_name(), "LevelSelection");
    EXPECT_EQ(SaveData::Instance->Level, 8);
}

}  // namespace
}  // namespace hero_city
