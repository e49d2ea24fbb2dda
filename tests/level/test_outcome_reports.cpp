// The game state's reports to the level controller: counting objectives down, losses, the latch that
// keeps a decided level decided, and reports that find no level controller.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "level/game_controller.h"
#include "level/game_manager.h"
#include "support/gameplay_fixture.h"

namespace hero_city {
namespace {

using Lines = std::vector<std::string>;

// The count covers the whole life of the fixture and is not reset by a retry, so a level lost,
// retried and lost again gives 2 for "Level Failed".
int one_shots(GameplayFixture& f, const char* clip) {
    return f.test().audio().count(AudioEventKind::OneShot, clip);
}

// Also a running total across scene loads. Tests compare it with the number of accepted losses,
// not with the state of the current level.
int vibrations(GameplayFixture& f) { return headless_device(f.test().context()).vibration_count(); }

// The fixture's level starts with two objectives, so three reports give 1, 0 and 0. The third
// finds the level already won and must not take the count to -1. The controller's ObjectivesLeft
// has to match after every call, without a frame step in between.
TEST(OutcomeReports, CompletionsCountDownToZeroAndCheckTheOutcomeEachTime) {
    GameplayFixture f;
    GameController& c = f.controller();
    const int expected[] = {1, 0, 0};
    for (int objectives : expected) {
        f.game().TaskComplete();
        EXPECT_EQ(f.game().Objectives, objectives);
        EXPECT_EQ(c.ObjectivesLeft, objectives);
    }
}

TEST(OutcomeReports, ReportsAfterAWinChangeNothing) {
    GameplayFixture f;
    f.game().TaskComplete();
    f.game().TaskComplete();
    // The win itself saves progress, so the write count and log are taken after it. Any difference
    // later comes from the repeated reports.
    const std::size_t writes = f.files().write_count();
    const Lines log_after_win = f.log_lines();
    for (int i = 0; i < 5; ++i) {
        f.game().TaskComplete();
        f.step_frames(1);
    }
    EXPECT_EQ(one_shots(f, "Level Complete"), 1);
    // A win handled again would show up as a second routine next to the one still running.
    EXPECT_EQ(f.controller().running_routines(), 1u);
    EXPECT_EQ(f.files().write_count(), writes);
    EXPECT_EQ(f.log_lines(), log_after_win);
    EXPECT_EQ(SaveData::Instance->Level, 2);
}

// The first loss uses reason 1 and the second reason 0, so a replaced reason would be visible in
// the text. The log is cleared in between, leaving only the second call's output to compare.
TEST(OutcomeReports, ASecondLossOnlyWarnsAndKeepsTheFirstReason) {
    GameplayFixture f;
    f.game().GameLoose(1);
    f.test().log().clear();
    f.game().GameLoose(0);
    EXPECT_EQ(f.log_lines(), Lines{"warning: Game loose being called multiple times !"});
    EXPECT_EQ(vibrations(f), 1);
    EXPECT_EQ(one_shots(f, "Level Failed"), 1);
    EXPECT_EQ(f.label_text("Reason Text"), "Your hero fell !");
}

// Unlike a second loss, a loss after a win does not even log a warning, and GameStatus stays empty
// instead of becoming "Loose".
TEST(OutcomeReports, ALossDuringTheWinsDelayIsIgnored) {
    GameplayFixture f;
    f.game().TaskComplete();
    f.game().TaskComplete();
    const Lines log_after_win = f.log_lines();
    f.step_seconds(0.5);
    f.game().GameLoose(0);
    EXPECT_EQ(f.game().GameStatus, "");
    EXPECT_EQ(vibrations(f), 0);
    EXPECT_EQ(one_shots(f, "Level Failed"), 0);
    EXPECT_EQ(f.log_lines(), log_after_win);
    // Steps past the loss delay as well, so a failure panel wrongly scheduled by the ignored loss
    // would have had time to appear.
    f.step_seconds(GameplayFixture::kLooseDelay + 2.0);
    EXPECT_TRUE(f.shown("LevelComplete"));
    EXPECT_FALSE(f.shown("LevelFailed"));
}

TEST(OutcomeReports, ACompletionAfterALossIsIgnored) {
    GameplayFixture f;
    f.game().GameLoose(0);
    const std::size_t writes = f.files().write_count();
    f.game().TaskComplete();
    f.game().TaskComplete();
    // Still 2 after two reports: a decided level is recognised before the count goes down, so no
    // win can be reached.
    EXPECT_EQ(f.game().Objectives, 2);
    EXPECT_EQ(one_shots(f, "Level Complete"), 0);
    EXPECT_EQ(f.files().write_count(), writes);
    EXPECT_EQ(SaveData::Instance->Level, 1);
    // Waits for both delays in sequence, giving either panel time to show before the checks.
    f.step_seconds(GameplayFixture::kWinDelay + GameplayFixture::kLooseDelay);
    EXPECT_TRUE(f.shown("LevelFailed"));
    EXPECT_FALSE(f.shown("LevelComplete"));
}

// A retry must clear both the status text and the decided latch; with either left over, the second
// loss would be ignored or only warned about. The controller is fetched again after the reload,
// not held in a reference across it.
TEST(OutcomeReports, ARetriedLevelCanBeLostAgain) {
    GameplayFixture f;
    f.game().GameLoose(0);
    f.controller().RetryLevel();
    f.step_frames(1);
    EXPECT_EQ(f.game().GameStatus, "");
    EXPECT_FALSE(f.controller().level_decided());
    f.test().log().clear();
    f.game().GameLoose(0);
    EXPECT_EQ(vibrations(f), 2);
    EXPECT_FALSE(f.test().logged("Game loose being called multiple times !"));
    EXPECT_EQ(one_shots(f, "Level Failed"), 2);
}

TEST(OutcomeReports, TimerReportsSetThePausedFlag) {
    GameplayFixture f;
    f.game().PauseTimer();
    EXPECT_TRUE(f.controller().TimerPaused);
    f.game().ResumeTimer();
    EXPECT_FALSE(f.controller().TimerPaused);
}

// One report and the state expected after it, starting from two objectives and an empty status.
// The lambdas capture nothing, so they convert to the plain function pointer.
struct NoControllerCase {
    const char* report;
    void (*call)(GameManager&);
    int objectives_after;
    const char* status_after;
    int vibrations_after;
};

TEST(OutcomeReports, ReportsWithoutALevelControllerLogAndChangeNothingFurther) {
    // Before the look-up TaskComplete has counted down and GameLoose has set "Loose" and vibrated.
    const NoControllerCase cases[] = {
        {"TaskComplete", [](GameManager& g) { g.TaskComplete(); }, 1, "", 0},
        {"GameLoose", [](GameManager& g) { g.GameLoose(0); }, 2, "Loose", 1},
        {"SwitchPlayer", [](GameManager& g) { g.SwitchPlayer(1, true); }, 2, "", 0},
        {"PauseTimer", [](GameManager& g) { g.PauseTimer(); }, 2, "", 0},
        {"ResumeTimer", [](GameManager& g) { g.ResumeTimer(); }, 2, "", 0},
    };
    // A scene whose "GameController" object carries no level controller, and no world at all.
    for (bool with_world : {true, false}) {
        for (const NoControllerCase& c : cases) {
            SCOPED_TRACE(std::string(c.report) + (with_world ? " in a scene" : " without a world"));
            // A new context for every row gives a new game state, an empty log and a vibration
            // count of zero. It is declared before the world, so the world that uses it is
            // destroyed first.
            TestContext ctx;
            std::unique_ptr<World> world;
            if (with_world) {
                world = std::make_unique<World>(ctx.context());
                // The object has the name and tag of the level controller's object but no such
                // component. Finding the object is therefore not enough, and the report must also
                // handle the missing component.
                world->register_scene("Menu",
                                      [](SceneBuilder& b) { b.tagged("GameController", "GameController"); });
                world->load_scene("Menu");
                world->step(1.0 / 60.0);
            }
            GameManager& game = GameManager::Instance();
            game.Objectives = 2;
            c.call(game);
            // The whole log is compared, so each report must write exactly one line, and that line
            // must name the report that was called.
            EXPECT_EQ(
                ctx.log().texts(),
                Lines{std::string("No GameController has been found in the scene for ") + c.report + " !"});
            EXPECT_EQ(game.Objectives, c.objectives_after);
            EXPECT_EQ(game.GameStatus, c.status_after);
            EXPECT_EQ(ctx.device().vibration_count(), c.vibrations_after);
        }
    }
}

}  // namespace
}  // namespace hero_city
