// Whole levels of the fixture's gameplay scene, stepped frame by frame: one played to the win by a
// mission script that keeps reporting, one lost by the clock, each through to its panel's button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/game_controller.h"
#include "level/game_manager.h"
#include "platform/core/component.h"
#include "platform/ui/image.h"
#include "support/gameplay_fixture.h"

namespace hero_city {
namespace {

using Lines = std::vector<std::string>;

constexpr int kFramesPerSecond = 60;

/// Stands in for the hero mission manager: once its condition holds it reports a completion on every
/// frame, as the mission scripts do.
class CompletionReporter final : public Component {
public:
    bool condition_holds = false;

protected:
    void update() override {
        if (condition_holds) GameManager::Instance().TaskComplete();
    }
};

CompletionReporter* reporter(GameplayFixture& f) {
    return f.find("Mission Manager")->get_component<CompletionReporter>();
}

void add_mission_manager(AuthoredGameplay& a) {
    a.builder.object("Mission Manager").add_component<CompletionReporter>();
}

TEST(GameplayScene, LevelOnePlayedFromTheMenusToTheWin) {
    GameplayFixture f(
        {.level = 1, .hero = 1, .session_status = 1, .saved_level = 1, .author = add_mission_manager});
    GameController& c = f.controller();
    RecordingAudioOutput& audio = f.test().audio();
    EXPECT_EQ(f.log_lines(), Lines{"info: Game Load Successful --> /data/SavedGame.json"});
    EXPECT_EQ(f.label_text("Instruction Text"), "Reach the bank");
    EXPECT_EQ(f.label_text("Timer Text"), "00:19");
    EXPECT_EQ(audio.count(AudioEventKind::Play, "Theme A"), 1);

    f.step_frames(5 * kFramesPerSecond);
    EXPECT_EQ(f.label_text("Timer Text"), "00:14");
    EXPECT_TRUE(f.shown("CountDown"));

    // The mission's condition holds from now on: the first report shows the second objective, the
    // second wins, and every later one changes nothing.
    reporter(f)->condition_holds = true;
    f.step_frames(1);
    EXPECT_EQ(f.label_text("Instruction Text"), "Stop the van");
    EXPECT_TRUE(f.shown("L1 Goal B"));
    f.step_frames(1);
    EXPECT_EQ(f.game().Objectives, 0);
    EXPECT_FALSE(f.shown("L1 Goal B"));
    EXPECT_FALSE(f.shown("CountDown"));
    EXPECT_FALSE(f.shown("BG Music A"));
    EXPECT_EQ(f.saved_progress()->Level, 2);
    EXPECT_FALSE(f.shown("LevelComplete"));

    f.step_seconds(GameplayFixture::kWinDelay);
    EXPECT_TRUE(f.shown("LevelComplete"));
    f.step_seconds(2.0);
    EXPECT_EQ(f.test().context().time_scale, 1.0f);
    // The countdown stopped with the win: 14 seconds left are 70 %, the second bracket.
    EXPECT_EQ(c.time, "00:14");
    EXPECT_EQ(audio.count(AudioEventKind::OneShot, "Level Complete"), 1);
    EXPECT_EQ(audio.count(AudioEventKind::OneShot, "Level Failed"), 0);
    EXPECT_EQ(audio.count(AudioEventKind::Stop, "Theme A"), 1);
    EXPECT_EQ(audio.count(AudioEventKind::Stop, "Theme B"), 1);
    EXPECT_EQ(audio.count(AudioEventKind::Stop, "Countdown Beep"), 1);
    EXPECT_EQ(f.log_lines(), (Lines{"info: Game Load Successful --> /data/SavedGame.json",
                                    "info: Reward # 0-> 300 Coins", "info: Reward # 1-> 2 Other"}));

    ASSERT_TRUE(f.test().click("Next Button"));
    f.step_frames(2);
    EXPECT_EQ(f.world().scene_name(), "LevelSelection");
    EXPECT_EQ(f.game().CurrentLevel, 1);
    EXPECT_EQ(SaveData::Instance->Level, 2);
}

TEST(GameplayScene, LevelOneLostByTheClockThenRetried) {
    GameplayFixture f;
    const std::size_t writes = f.files().write_count();
    RecordingAudioOutput& audio = f.test().audio();

    // 00:19 shows in the start frame; 00:00 comes nineteen seconds later.
    f.step_frames(19 * kFramesPerSecond - 1);
    EXPECT_EQ(f.label_text("Timer Text"), "00:01");
    EXPECT_EQ(f.game().GameStatus, "");
    f.step_frames(1);
    EXPECT_EQ(f.label_text("Timer Text"), "00:00");
    EXPECT_EQ(f.game().GameStatus, "Loose");
    EXPECT_EQ(headless_device(f.test().context()).vibration_count(), 1);
    EXPECT_EQ(audio.count(AudioEventKind::OneShot, "Level Failed"), 1);
    EXPECT_FALSE(f.shown("BG Music A"));
    EXPECT_FALSE(f.shown("LevelFailed"));

    f.step_seconds(GameplayFixture::kLooseDelay);
    EXPECT_TRUE(f.shown("LevelFailed"));
    EXPECT_TRUE(f.shown("Reason"));
    EXPECT_EQ(f.label_text("Reason Text"), "Time is up !");
    EXPECT_EQ(f.controller().Game_Elements.GameOverLogo->sprite->name, "Clock Icon");
    f.step_seconds(2.0 + 10.0);
    EXPECT_EQ(audio.count(AudioEventKind::OneShot, "Level Failed"), 1);
    EXPECT_EQ(audio.count(AudioEventKind::OneShot, "Level Complete"), 0);
    EXPECT_EQ(audio.count(AudioEventKind::Play, "Countdown Beep"), 1);
    EXPECT_EQ(audio.count(AudioEventKind::Stop, "Countdown Beep"), 1);
    EXPECT_EQ(f.log_lines(), Lines{"info: New Game Creation Successful --> /data/SavedGame.json"});
    EXPECT_EQ(f.files().write_count(), writes);
    EXPECT_EQ(f.saved_progress()->Level, 1);

    ASSERT_TRUE(f.test().click("Retry Button"));
    f.step_frames(2);
    EXPECT_EQ(f.world().scene_name(), "GamePlay");
    EXPECT_EQ(f.game().GameStatus, "");
    EXPECT_EQ(f.label_text("Timer Text"), "00:19");
    EXPECT_FALSE(f.shown("LevelFailed"));
    EXPECT_TRUE(f.shown("Hero 1"));
}

TEST(GameplayScene, AWinWhoseSaveFailedIsSavedAtTheNextLevelStart) {
    GameplayFixture f(
        {.level = 1, .hero = 1, .session_status = 1, .saved_level = 1, .author = add_mission_manager});
    f.files().fail_writes_of(GameplayFixture::kSavePath);
    reporter(f)->condition_holds = true;
    f.step_frames(2);
    ASSERT_EQ(f.game().Objectives, 0);
    EXPECT_EQ(SaveData::Instance->Level, 2) << "open in memory";
    EXPECT_EQ(f.saved_progress()->Level, 1);
    const std::string failed =
        "error: Could not write the save file /data/SavedGame.json: No space left on device; will try again "
        "at "
        "the next scene load";
    EXPECT_EQ(f.log_lines().back(), failed);

    // The level is played again while the disk still fails, then once more after it works again.
    f.world().load_scene("GamePlay");
    f.step_frames(1);
    EXPECT_EQ(f.log_lines().back(), failed);
    EXPECT_EQ(f.saved_progress()->Level, 1);

    f.files().allow_writes_of(GameplayFixture::kSavePath);
    f.world().load_scene("GamePlay");
    f.step_frames(1);
    EXPECT_EQ(f.saved_progress()->Level, 2);
    EXPECT_EQ(f.log_lines().back(),
              "info: Saved the progress to /data/SavedGame.json after an earlier failure");
}

}  // namespace
}  // namespace hero_city
