// The level controller once the level runs: countdown ticks and their display, the outcome check
// through the game state's reports, the end-of-level sequence, reward brackets, and the panels' actions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/game_controller.h"
#include "persistence/save_load.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "support/gameplay_fixture.h"

namespace hero_city {
namespace {

using Lines = std::vector<std::string>;

constexpr int kFramesPerSecond = 60;

// Looked up with find_any so that the label is found even when it is inactive.
Color timer_colour(GameplayFixture& f) {
    return f.test().find_any("Timer Text")->get_component<TextLabel>()->color;
}

/// The reason part's own flag: it is set while its failure panel is still hidden.
bool reason_set(GameplayFixture& f) { return f.test().find_any("Reason")->active_self(); }

// Counts the clip over everything recorded since the fixture began, so a result of 1 also rules
// out a repeat.
int one_shots(GameplayFixture& f, const char* clip) {
    return f.test().audio().count(AudioEventKind::OneShot, clip);
}

// --- countdown -----------------------------------------------------------------------------

TEST(GameControllerCountdown, TwentySecondLevelCountsDownTurnsRedAndLosesOnceAtZero) {
    GameplayFixture f;
    GameController& c = f.controller();
    struct Tick {
        const char* text;
        bool red;
    };
    // The first row is the state right after the start. The list leaves out seconds where nothing
    // new happens, and the loop steps over the gaps.
    const Tick ticks[] = {{"00:19", false}, {"00:18", false}, {"00:17", false}, {"00:16", false},
                          {"00:15", true},  {"00:14", true},  {"00:03", true},  {"00:01", true}};
    int shown_seconds = 19;
    for (const Tick& t : ticks) {
        // Reads the seconds back from the text: "00:14" gives 1 * 10 + 4 = 14. The minutes are
        // ignored, which is enough for a level of 20 seconds.
        const int seconds_left = (t.text[3] - '0') * 10 + (t.text[4] - '0');
        // From 14 down to 3 this steps 11 * 60 = 660 frames; for the first row it steps none.
        f.step_frames((shown_seconds - seconds_left) * kFramesPerSecond);
        shown_seconds = seconds_left;
        SCOPED_TRACE(t.text);
        EXPECT_EQ(f.label_text("Timer Text"), t.text);
        EXPECT_EQ(c.time, t.text);
        EXPECT_EQ(timer_colour(f), t.red ? kOpaqueRed : kWhite);
        // The warning object is on exactly while the text is red, from 15 seconds down to the last
        // tick before zero.
        EXPECT_EQ(f.shown("CountDown"), t.red);
        EXPECT_EQ(f.game().GameStatus, "");
    }
    // The warning sound started once, when the object became active at 15 seconds.
    EXPECT_EQ(f.test().audio().count(AudioEventKind::Play, "Countdown Beep"), 1);

    // One frame short of a full second the display must not have moved; the next frame brings the
    // tick.
    f.step_frames(kFramesPerSecond - 1);
    EXPECT_EQ(c.time, "00:01");
    f.step_frames(1);
    EXPECT_EQ(c.time, "00:00");
    EXPECT_EQ(c.minutes, 0);
    EXPECT_EQ(c.seconds, 0);
    EXPECT_FALSE(f.shown("CountDown"));
    EXPECT_EQ(f.test().audio().count(AudioEventKind::Stop, "Countdown Beep"), 1);
    EXPECT_EQ(f.game().GameStatus, "Loose");
    EXPECT_TRUE(reason_set(f));
    EXPECT_EQ(f.label_text("Reason Text"), "Time is up !");
    // Reaching zero also cancels the repeating tick. If it went on, each later tick could report
    // the loss again.
    EXPECT_FALSE(c.has_scheduled_calls());

    // The clock stands still from here on: exactly one loss.
    f.step_seconds(10.0);
    EXPECT_EQ(c.LevelTime, 0.0f);
    EXPECT_EQ(c.time, "00:00");
    // Each loss vibrates the device and plays the sound once, so both counts would rise if the ten
    // seconds above brought a second loss.
    EXPECT_EQ(headless_device(f.test().context()).vibration_count(), 1);
    EXPECT_EQ(one_shots(f, "Level Failed"), 1);
    EXPECT_FALSE(f.test().logged("Game loose being called multiple times !"));
}

TEST(GameControllerCountdown, DisplayIsMinutesAndSecondsWithTwoDigitsEach) {
    struct Case {
        float before;
        const char* text;
    };
    // Each call first takes a second off and then drops the fraction: 600.5 becomes 599.5 and
    // shows as 09:59. Minutes are neither wrapped into hours nor cut to two digits, so 6060
    // seconds show as 101:00.
    const Case cases[] = {
        {65.0f, "01:04"}, {600.5f, "09:59"}, {6000.0f, "99:59"}, {6061.0f, "101:00"}, {10.0f, "00:09"},
    };
    GameplayFixture f;
    GameController& c = f.controller();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        c.LevelTime = k.before;
        // The tick is called directly, so exactly one second comes off without any frame being
        // stepped.
        c.GameTimer();
        EXPECT_EQ(c.time, k.text);
        EXPECT_EQ(f.label_text("Timer Text"), k.text);
    }
}

TEST(GameControllerCountdown, APausedTimerChangesNothingNotEvenTheDisplay) {
    GameplayFixture f;
    GameController& c = f.controller();
    f.game().PauseTimer();
    EXPECT_TRUE(c.TimerPaused);
    // A marker text, because a paused tick that rewrote the same "00:19" would otherwise go
    // unnoticed.
    c.Game_Elements.Timer_txt->text = "paused";
    f.step_seconds(5.0);
    EXPECT_EQ(c.LevelTime, 19.0f);
    EXPECT_EQ(f.label_text("Timer Text"), "paused");

    f.game().ResumeTimer();
    EXPECT_FALSE(c.TimerPaused);
    f.step_seconds(1.0);
    // One second after resuming, one second is gone: the five paused ones are not made up for.
    EXPECT_EQ(c.LevelTime, 18.0f);
    EXPECT_EQ(f.label_text("Timer Text"), "00:18");
}

TEST(GameControllerCountdown, TicksWaitWhileTheTimeScaleIsZero) {
    GameplayFixture f;
    f.test().context().time_scale = 0.0f;
    // step_seconds() still runs its frames; the ticks count scaled time, which does not advance at
    // a scale of 0.
    f.step_seconds(3.0);
    EXPECT_EQ(f.controller().LevelTime, 19.0f);
}

// --- objectives and the win ----------------------------------------------------------------

TEST(GameControllerOutcome, ObjectivesAreShownInTurnUntilTheWin) {
    GameplayFixture f;
    GameController& c = f.controller();
    // The first of two reports. It moves the level on to its next objective but must not set off
    // any part of the win.
    f.game().TaskComplete();
    EXPECT_EQ(f.game().Objectives, 1);
    EXPECT_EQ(c.ObjectivesLeft, 1);
    EXPECT_FALSE(f.shown("L1 Goal A"));
    EXPECT_TRUE(f.shown("L1 Goal B"));
    EXPECT_EQ(f.label_text("Instruction Text"), "Stop the van");
    EXPECT_EQ(c.FinishCount, 2);
    EXPECT_EQ(one_shots(f, "Level Complete"), 0);
    EXPECT_TRUE(f.shown("BG Music A"));

    f.game().TaskComplete();
    EXPECT_EQ(f.game().Objectives, 0);
    EXPECT_EQ(c.ObjectivesLeft, 0);
    EXPECT_FALSE(f.shown("L1 Goal B"));
    EXPECT_EQ(one_shots(f, "Level Complete"), 1);
    // The last event recorded comes from the effects source, so the end sound starts after the
    // music has been stopped and is not cut off with it.
    EXPECT_EQ(f.test().audio().events().back().object_name, "FX_AudioSource");
    EXPECT_FALSE(f.shown("BG Music A"));
    EXPECT_FALSE(f.shown("BG Music B"));
    EXPECT_EQ(f.test().audio().count(AudioEventKind::Stop, "Theme A"), 1);
    EXPECT_FALSE(f.shown("CountDown"));
    EXPECT_FALSE(c.has_scheduled_calls());
    EXPECT_TRUE(c.TimerPaused);
    EXPECT_TRUE(c.level_decided());
    // A win leaves the status empty, unlike a loss, which sets "Loose". Code that needs to know
    // whether the level is over has to ask level_decided().
    EXPECT_EQ(f.game().GameStatus, "");
}

TEST(GameControllerOutcome, WinningTheHighestUnlockedLevelSavesBeforeTheDelayedPanel) {
    GameplayFixture f;
    f.game().TaskComplete();
    f.game().TaskComplete();
    // Saved at once, before the panel.
    EXPECT_EQ(SaveData::Instance->Level, 2);
    ASSERT_TRUE(f.saved_progress().has_value());
    // The level is checked in memory and in the file, since either could be updated without the
    // other.
    EXPECT_EQ(f.saved_progress()->Level, 2);
    EXPECT_FALSE(f.shown("LevelComplete"));

    f.test().context().time_scale = 0.5f;  // the waits are in game time
    // step_seconds() counts unscaled time, so at half speed the delay takes twice as long. The two
    // steps end 0.05 s before and after that moment.
    f.step_seconds(GameplayFixture::kWinDelay / 0.5 - 0.05);
    EXPECT_FALSE(f.shown("LevelComplete"));
    f.step_seconds(0.1);
    EXPECT_TRUE(f.shown("LevelComplete"));
    EXPECT_FALSE(f.shown("FinalComplete"));
    // Showing the panel leaves the time scale alone. It returns to 1 only after two more seconds
    // of game time, which are four seconds here.
    EXPECT_EQ(f.test().context().time_scale, 0.5f);
    f.step_seconds(2.0 / 0.5);
    EXPECT_EQ(f.test().context().time_scale, 1.0f);
    EXPECT_EQ(f.controller().running_routines(), 0u);

    // A later load accepts the new file.
    f.test().log().clear();
    // The progress in memory is replaced by a fresh object, so the 2 read afterwards can only come
    // from the file.
    SaveData::Instance = std::make_shared<SaveData>();
    SaveLoad::LoadProgress();
    EXPECT_EQ(SaveData::Instance->Level, 2);
    EXPECT_FALSE(f.test().logged("Save file modification detected, Resetting your progress !"));
}

TEST(GameControllerOutcome, WinningAnOlderLevelSavesNothing) {
    GameplayFixture f({.saved_level = 3});
    // Counted after the start, so a file written during the start is not taken for one written by
    // the win.
    const std::size_t writes = f.files().write_count();
    f.game().TaskComplete();
    f.game().TaskComplete();
    f.step_seconds(5.0);
    EXPECT_EQ(SaveData::Instance->Level, 3);
    EXPECT_EQ(f.saved_progress()->Level, 3);
    EXPECT_EQ(f.files().write_count(), writes);
    EXPECT_TRUE(f.shown("LevelComplete"));
}

TEST(GameControllerOutcome, WinningTheLastPlayableLevelShowsTheFinalPanel) {
    GameplayFixture f({.level = 3, .hero = 3, .saved_level = 3});
    f.game().TaskComplete();
    // One report wins this level, which has a single objective. The saved number goes to 4
    // although the controller has only three levels, so having no next level does not stop
    // progress from being saved.
    EXPECT_EQ(f.saved_progress()->Level, 4);
    f.step_seconds(GameplayFixture::kWinDelay + 0.05);
    EXPECT_TRUE(f.shown("FinalComplete"));
    EXPECT_FALSE(f.shown("LevelComplete"));
}

TEST(GameControllerOutcome, ALevelWithoutObjectivesIsWonByTheFirstReportWithAWarning) {
    GameplayFixture f({.author = [](AuthoredGameplay& a) { a.controller.Levels[0].Objectives.clear(); }});
    EXPECT_EQ(f.game().Objectives, 0);
    EXPECT_EQ(f.controller().FinishCount, 0);
    f.test().log().clear();
    // With no objectives to count down, the first report decides the level at once.
    f.game().TaskComplete();
    EXPECT_EQ(f.log_lines().front(), "warning: No Objectives have been defined in the inspector !");
    EXPECT_EQ(one_shots(f, "Level Complete"), 1);
}

// --- the loss ------------------------------------------------------------------------------

TEST(GameControllerOutcome, ALossShowsItsReasonAndTheFailurePanelAfterTheDelay) {
    GameplayFixture f;
    GameController& c = f.controller();
    // The argument is an index into the authored reasons and picks both the logo and the text.
    f.game().GameLoose(1);
    EXPECT_EQ(f.game().GameStatus, "Loose");
    EXPECT_EQ(headless_device(f.test().context()).vibration_count(), 1);
    // The reason is filled in at once, but its panel is still hidden, so the player sees it only
    // once the delay has passed.
    EXPECT_TRUE(reason_set(f));
    EXPECT_EQ(c.Game_Elements.GameOverLogo->sprite->name, "Skull Icon");
    EXPECT_EQ(f.label_text("Reason Text"), "Your hero fell !");
    EXPECT_EQ(one_shots(f, "Level Failed"), 1);
    EXPECT_EQ(one_shots(f, "Level Complete"), 0);
    EXPECT_FALSE(f.shown("BG Music A"));
    EXPECT_FALSE(c.has_scheduled_calls());
    // A loss does not unlock the next level.
    EXPECT_EQ(f.saved_progress()->Level, 1);

    f.step_seconds(GameplayFixture::kLooseDelay - 0.05);
    EXPECT_FALSE(f.shown("LevelFailed"));
    f.step_seconds(0.1);
    EXPECT_TRUE(f.shown("LevelFailed"));
    EXPECT_TRUE(f.shown("Reason"));
    EXPECT_FALSE(f.shown("LevelComplete"));
}

TEST(GameControllerOutcome, WithoutReasonsTheFailurePanelShowsAlone) {
    GameplayFixture f({.author = [](AuthoredGameplay& a) { a.controller.ReasonBased = false; }});
    f.game().GameLoose(0);
    f.step_seconds(GameplayFixture::kLooseDelay + 0.05);
    EXPECT_TRUE(f.shown("LevelFailed"));
    EXPECT_FALSE(f.shown("Reason"));
    // The text and the logo are left untouched, not filled in and then hidden.
    EXPECT_EQ(f.label_text("Reason Text"), "");
    EXPECT_EQ(f.controller().Game_Elements.GameOverLogo->sprite, nullptr);
}

TEST(GameControllerOutcome, AnUnknownReasonIsLoggedAndTheFailurePanelStillFollows) {
    GameplayFixture f;
    f.test().log().clear();
    f.game().GameLoose(5);
    // One line and nothing more: the bad index costs the player the reason, not the rest of the
    // sequence.
    EXPECT_EQ(f.log_lines(), Lines{"error: Game over reason for index 5 does not exist !"});
    f.step_seconds(GameplayFixture::kLooseDelay + 0.05);
    EXPECT_TRUE(f.shown("LevelFailed"));
    EXPECT_FALSE(f.shown("Reason"));
}

TEST(GameControllerOutcome, UnsetEndOfLevelReferencesAreLoggedByNameAndTheSequenceGoesOn) {
    struct Case {
        const char* why;
        void (*author)(AuthoredGameplay&);
        bool win;
        Lines expected;
    };
    const Case cases[] = {
        {"music entry",
         [](AuthoredGameplay& a) { a.controller.SFX_Elements.BGMusicLoops[0] = nullptr; },
         false,
         {"error: BGMusicLoops at Index->0 has not been assigned in the inspector !"}},
        {"reason part",
         [](AuthoredGameplay& a) { a.controller.Game_Elements.ReasonObject = nullptr; },
         false,
         {"error: ReasonObject has not been assigned in the inspector !"}},
        {"reason logo and text",
         [](AuthoredGameplay& a) {
             a.controller.Game_Elements.GameOverLogo = nullptr;
             a.controller.Game_Elements.GameOverText = nullptr;
         },
         false,
         {"error: GameOverLogo has not been assigned in the inspector !",
          "error: GameOverText has not been assigned in the inspector !"}},
        {"completion panel",
         [](AuthoredGameplay& a) { a.controller.Game_Elements.LevelComplete = nullptr; },
         true,
         {"error: LevelComplete has not been assigned in the inspector !"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        GameplayFixture f({.saved_level = 2, .author = k.author});
        // Drops what the start logged, including the lines about the same unset references, so
        // only reports from the end of the level remain.
        f.test().log().clear();
        if (k.win) {
            f.game().TaskComplete();
            f.game().TaskComplete();
            // Cleared right after the win. The missing panel is reported only when its delay is
            // over, so that line still ends up in the log.
            f.test().log().clear();  // the rewards
        } else {
            f.game().GameLoose(0);
        }
        // Long enough for the delay before the panel and the two seconds after it, so the routine
        // has finished and the time scale has been reset.
        f.step_seconds(GameplayFixture::kLooseDelay + 2.5);
        EXPECT_EQ(f.log_lines(), k.expected);
        EXPECT_EQ(f.test().context().time_scale, 1.0f);
        EXPECT_EQ(f.controller().running_routines(), 0u);
    }
}

TEST(GameControllerOutcome, WithoutSFXControllerTheEndOfLevelSoundStillPlays) {
    GameplayFixture f({.author = [](AuthoredGameplay& a) { a.sfx_controller.set_name("Sound Parent"); }});
    // Without its usual parent the effects source stands at the root of the scene, and the sound
    // must still find it.
    EXPECT_EQ(f.find("FX_AudioSource")->parent(), nullptr);
    f.game().GameLoose(0);
    EXPECT_EQ(one_shots(f, "Level Failed"), 1);
}

// --- rewards -------------------------------------------------------------------------------

TEST(GameControllerRewards, AmountComesFromTheBracketOfTheTimeLeft) {
    // Level 3: 120 seconds, brackets 0-49 (50 coins) and 50-100 (150 coins).
    struct Case {
        float time_left;
        int percent;
        int amount;
        const char* why;
    };
    // The percentage is cut to a whole number before it is compared. 59.9 of 120 seconds is 49.92
    // %, which lies between the 49 that ends one bracket and the 50 that begins the next and would
    // otherwise match neither.
    const Case cases[] = {
        {80.0f, 66, 150, "66.67 % truncated to 66"},
        {60.0f, 50, 150, "lowest percentage of the second bracket"},
        {59.9f, 49, 50, "just under it: the first bracket"},
        {120.0f, 100, 150, "all the time left"},
        {0.0f, 0, 50, "no time left"},
    };
    GameplayFixture f({.level = 3, .hero = 3});
    GameController& c = f.controller();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        c.LevelTime = k.time_left;
        // The argument picks the entry within the matching bracket; the time left picks the
        // bracket.
        EXPECT_EQ(c.CalculateRewardAmount(0), k.amount);
        EXPECT_EQ(c.reward, k.amount);
        EXPECT_EQ(static_cast<int>(c.TimePerct), k.percent);
    }
    c.LevelTime = 80.0f;
    c.CalculateRewardAmount(0);
    // TimePerct itself keeps its fraction; only the comparison with the brackets uses the whole
    // number.
    EXPECT_FLOAT_EQ(c.TimePerct, 80.0f / 120.0f * 100.0f);
}

TEST(GameControllerRewards, OverlappingBracketsLetTheLastMatchWin) {
    GameplayFixture f({.level = 3, .hero = 3, .author = [](AuthoredGameplay& a) {
                           // The brackets now cover 0 to 70 and 50 to 100. The search does not
                           // stop at its first match, so 66 % ends with the second bracket's 150.
                           a.controller.Levels[2].RewardLevels[0].MaxTime = 70;
                       }});
    f.controller().LevelTime = 80.0f;  // 66 %: in both brackets
    EXPECT_EQ(f.controller().CalculateRewardAmount(0), 150);
}

TEST(GameControllerRewards, ATimeOutsideEveryBracketGivesNothingNotTheLastAmount) {
    GameplayFixture f({.level = 3, .hero = 3, .author = [](AuthoredGameplay& a) {
                           // The first bracket now begins at 10, which leaves 0 to 9 % uncovered.
                           a.controller.Levels[2].RewardLevels[0].MinTime = 10;
                       }});
    GameController& c = f.controller();
    c.LevelTime = 80.0f;
    // Leaves 150 in `reward`, so an amount that was not reset would show up in the next
    // calculation.
    EXPECT_EQ(c.CalculateRewardAmount(0), 150);
    f.test().log().clear();
    c.LevelTime = 6.0f;  // 5 %
    EXPECT_EQ(c.CalculateRewardAmount(0), 0);
    EXPECT_EQ(c.reward, 0);
    EXPECT_EQ(f.log_lines(),
              Lines{"warning: No reward bracket of Level->3 covers 5% of the time left in the inspector !"});
}

TEST(GameControllerRewards, ALevelWithoutTimeGivesNoNumberAndSoZeroPercent) {
    GameplayFixture f({.level = 2, .hero = 2, .author = [](AuthoredGameplay& a) {
                           Level_Data& two = a.controller.Levels[1];
                           // With no time at all the percentage is 0 / 0, which is NaN. Converting
                           // NaN to an integer is undefined in C++, so it has to become 0 first.
                           two.Minutes = 0;
                           // Level 3's brackets are borrowed so that 0 % has one to match, the
                           // bracket from 0 to 49 with 50 coins.
                           two.RewardLevels = a.controller.Levels[2].RewardLevels;
                       }});
    EXPECT_EQ(f.controller().CalculateRewardAmount(0), 50);
    // The bracket matches but has no entry at index 3, which gives nothing instead of reading past
    // its end.
    EXPECT_EQ(f.controller().CalculateRewardAmount(3), 0);
}

TEST(GameControllerRewards, GiveRewardsLogsEachEntryWithTheMatchingAmount) {
    struct Case {
        float time_left;
        Lines expected;
    };
    // Level 1 lasts 20 seconds, so 16 left is 80 % and 5 left is 25 %, one in each bracket.
    const Case cases[] = {
        {16.0f, {"info: Reward # 0-> 300 Coins", "info: Reward # 1-> 2 Other"}},
        {5.0f, {"info: Reward # 0-> 100 Coins", "info: Reward # 1-> 1 Other"}},
    };
    GameplayFixture f;
    GameController& c = f.controller();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.time_left);
        f.test().log().clear();
        c.LevelTime = k.time_left;
        c.GiveRewards();
        EXPECT_EQ(f.log_lines(), k.expected);
    }
    // Rewardamount holds the last entry's amount, here the 1 of "1 Other", and not a sum.
    EXPECT_EQ(c.Rewardamount, 1);
}

TEST(GameControllerRewards, GiveRewardsNeverReadsPastABracket) {
    struct Case {
        const char* why;
        void (*author)(AuthoredGameplay&);
        Lines expected;
    };
    const Case cases[] = {
        {"the matching bracket lacks an entry",
         [](AuthoredGameplay& a) { a.controller.Levels[0].RewardLevels[1].RewardInfo.pop_back(); },
         {"info: Reward # 0-> 300 Coins",
          "warning: Reward bracket at Index->1 of Level->1 has no reward at Index->1 in the inspector !"}},
        {"an entry of an unknown type",
         [](AuthoredGameplay& a) {
             // This changes the first bracket although 80 % matches the second. The number and the
             // types of the entries are read from the first bracket and only the amounts from the
             // matching one, so the entry is skipped all the same.
             a.controller.Levels[0].RewardLevels[0].RewardInfo[0].RewardType = static_cast<RewardTypes>(7);
         },
         {"info: Reward # 1-> 2 Other"}},
        {"no entries",
         [](AuthoredGameplay& a) { a.controller.Levels[0].RewardLevels[0].RewardInfo.clear(); },
         {"error: No rewards have been defined in the inspector !"}},
        {"no brackets",
         [](AuthoredGameplay& a) { a.controller.Levels[0].RewardLevels.clear(); },
         {"error: No rewards have been defined in the inspector !"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        GameplayFixture f({.author = k.author});
        f.test().log().clear();
        f.controller().LevelTime = 16.0f;  // 80 %: the second bracket
        f.controller().GiveRewards();
        EXPECT_EQ(f.log_lines(), k.expected);
    }
}

TEST(GameControllerRewards, TheWinLogsTheRewards) {
    GameplayFixture f;
    // The start leaves 19 seconds, and three more ticks bring it to 16.
    f.step_seconds(3.0);  // 16 seconds left: 80 %
    f.test().log().clear();
    f.game().TaskComplete();
    f.game().TaskComplete();
    EXPECT_EQ(f.log_lines(), (Lines{"info: Reward # 0-> 300 Coins", "info: Reward # 1-> 2 Other"}));
}

// --- button actions ------------------------------------------------------------------------

TEST(GameControllerActions, PauseTouchesOnlyTheAudioAndResumeRestoresTheTimeScale) {
    GameplayFixture f;
    ProcessContext& context = f.test().context();
    // A value that neither pausing nor resuming would set by itself, so a change by either one
    // shows.
    context.time_scale = 0.25f;
    ASSERT_TRUE(f.test().click("Pause Button"));
    f.step_frames(1);
    EXPECT_TRUE(context.audio_paused);
    EXPECT_EQ(context.time_scale, 0.25f);
    EXPECT_FALSE(f.controller().TimerPaused);
    f.controller().ResumeGame();
    EXPECT_FALSE(context.audio_paused);
    // Resuming sets the scale to 1; it does not bring back the 0.25 from before the pause.
    EXPECT_EQ(context.time_scale, 1.0f);
}

TEST(GameControllerActions, NavigationResetsTheTimeScalePausesTheCountdownAndLoadsItsScene) {
    // Each entry pairs an exit action of the controller with the scene it loads, so a new exit is
    // covered once it is in the table.
    for (const LevelExit& k : kLevelExits) {
        SCOPED_TRACE(k.scene);
        GameplayFixture f({.level = 2, .hero = 2});
        // Kept to show that the action only requests the scene: the same controller must still be
        // found until the next frame.
        const GameController* before = &f.controller();
        f.test().context().time_scale = 0.5f;
        (f.controller().*k.action)();
        // A paused level must not freeze the loading screen's game-time bar.
        EXPECT_EQ(f.test().context().time_scale, 1.0f);
        EXPECT_TRUE(f.controller().TimerPaused);
        // The scene goes on until the next frame replaces it.
        EXPECT_EQ(f.world().find_with_tag("GameController")->get_component<GameController>(), before);
        f.step_frames(1);
        EXPECT_EQ(f.world().scene_name(), k.scene);
        // The level number outlives the scene change, so the next scene can still tell which level
        // was left.
        EXPECT_EQ(f.game().CurrentLevel, 2);
    }
}

}  // namespace
}  // namespace hero_city
