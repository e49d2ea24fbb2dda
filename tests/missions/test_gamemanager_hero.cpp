// The hero mission manager's counters, per-level rules, HUD, ring, dialogs and missing references,
// on the missions fixture's twelve-level gameplay scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "level/game_manager.h"
#include "missions/gamemanager_hero.h"
#include "missions/health_script.h"
#include "platform/services/preference_store.h"
#include "platform/ui/image.h"
#include "support/missions_fixture.h"

namespace hero_city {
namespace {

using Lines = std::vector<std::string>;
using Operation = void (gamemanager_hero::*)();

constexpr int kManyObjectives = 50;  // never all done in a test, so every completion report shows

Lines info_lines(MissionsFixture& f) { return f.test().log_texts(LogLevel::Info); }

// --- start-up -------------------------------------------------------------------------------

TEST(MissionStartUp, ClearsTheLevelCountersAndKeepsTheCoins) {
    MissionsFixture f(
        {.level = 3,
         .preferences = {
             {"Counts", 7}, {"CountsL6", 3}, {"CountsL6Enemies", 2}, {"Countss", 4}, {"Coins", 1200}}});
    gamemanager_hero& m = f.manager();
    // The fallback of -1 tells a removed key from one that was set to 0.
    EXPECT_EQ(f.pref("Counts", -1), -1);
    EXPECT_EQ(f.pref("CountsL6", -1), -1);
    EXPECT_EQ(f.pref("CountsL6Enemies", -1), -1);
    // This key counts down, so start-up puts it back to 10 instead of removing it.
    EXPECT_EQ(f.pref("Countss", -1), 10);
    EXPECT_EQ(f.pref("Coins"), 1200);
    EXPECT_EQ(m.Obj_Datas.totalCoins, 1200);
    EXPECT_EQ(f.label_text("Coins Text"), "1200");
    EXPECT_FALSE(m.Obj_Datas.isShowingDialuge);
    EXPECT_FALSE(f.shown("Car Counter Panel"));
    EXPECT_FALSE(f.shown("Civilian Car Caption"));
    EXPECT_TRUE(f.errors().empty());
}

TEST(MissionStartUp, LevelSixShowsItsCarCounters) {
    // The stale 3 must not reach the screen: the label below reads 10, so the reset comes before
    // the figures are shown.
    MissionsFixture f({.level = 6, .preferences = {{"Countss", 3}}});
    EXPECT_TRUE(f.shown("Car Counter Panel"));
    EXPECT_TRUE(f.shown("Civilian Car Caption"));
    EXPECT_EQ(f.label_text("Civilian Car Text"), "0");
    EXPECT_EQ(f.label_text("Target Cars Text"), "0");
    EXPECT_EQ(f.label_text("Cars Left Text"), "10");
}

// --- counters -------------------------------------------------------------------------------

TEST(MissionCounters, EachEventAddsOneToItsKeyReadAfresh) {
    MissionsFixture f({.level = 3});
    gamemanager_hero& m = f.manager();
    // Drops what start-up logged, so the list below holds the counter lines alone.
    f.test().log().clear();
    m.CounteNumber();
    m.CounteNumber();
    m.CountforLevelSix();
    m.CountCarsCountlevel6Enemies();
    m.DeCrement();
    EXPECT_EQ(f.pref("Counts"), 2);
    EXPECT_EQ(f.pref("CountsL6"), 1);
    EXPECT_EQ(f.pref("CountsL6Enemies"), 1);
    EXPECT_EQ(f.pref("Countss"), 9);
    // Five calls leave four lines, since DeCrement logs nothing. The three upward counters share
    // one wording, so only the order tells them apart: 1 and 2 from Counts, then 1 from each of
    // the other two.
    EXPECT_EQ(info_lines(f), (Lines{"Count Is :1", "Count Is :2", "Count Is :1", "Count Is :1"}));

    // Another script's writes count: nothing is cached.
    f.set_pref("Counts", 40);
    m.CounteNumber();
    EXPECT_EQ(f.pref("Counts"), 41);
    // With the key gone DeCrement still arrives at 9, so a missing "Countss" is taken as 10.
    f.test().prefs().delete_key("Countss");
    m.DeCrement();
    EXPECT_EQ(f.pref("Countss"), 9);
}

// One counter at a chosen value, the operation that changes it and the value it must end on. The
// member pointer lets a single loop drive operations on different keys.
struct CapCase {
    const char* key;
    int before;
    Operation operation;
    int after;
    const char* why;
};

TEST(MissionCounters, StopAtThe32BitLimits) {
    // Signed overflow is undefined in C++, so the counters must stop at the limit instead of
    // wrapping. The coin rows also cover a sum that would go over: INT_MAX - 100 has room for 100
    // more, less than one kill bonus, and must end on INT_MAX.
    const CapCase cases[] = {
        {"Counts", INT_MAX, &gamemanager_hero::CounteNumber, INT_MAX, "mission counter at its maximum"},
        {"Counts", INT_MAX - 1, &gamemanager_hero::CounteNumber, INT_MAX, "one below the maximum"},
        {"CountsL6", INT_MAX, &gamemanager_hero::CountforLevelSix, INT_MAX, "second counter"},
        {"CountsL6Enemies", INT_MAX, &gamemanager_hero::CountCarsCountlevel6Enemies, INT_MAX, "cars away"},
        {"Countss", INT_MIN, &gamemanager_hero::DeCrement, INT_MIN, "cars left at the minimum"},
        {"Coins", INT_MAX - 100, &gamemanager_hero::OnKillCoinsBounce, INT_MAX, "bonus over the maximum"},
        {"Coins", INT_MAX, &gamemanager_hero::OnCarDestoryCoinsBounce, INT_MAX, "coins at the maximum"},
        {"Coins", INT_MAX - 400, &gamemanager_hero::OnlevelCompleteBounce, INT_MAX, "bonus to the maximum"},
    };
    // One fixture serves all the rows: each writes its own key before its operation, and no frame
    // is stepped, so no level rule runs in between.
    MissionsFixture f({.level = 3});
    gamemanager_hero& m = f.manager();
    for (const CapCase& c : cases) {
        SCOPED_TRACE(c.why);
        f.set_pref(c.key, c.before);
        (m.*c.operation)();
        EXPECT_EQ(f.pref(c.key), c.after);
    }
    // The manager's own copy of the coins has to agree with the stored value after the last capped
    // bonus.
    EXPECT_EQ(m.Obj_Datas.totalCoins, INT_MAX);
}

TEST(MissionCounters, FreedHeroDialogIsDueAtThreeSixAndNine) {
    MissionsFixture f({.level = 3});
    gamemanager_hero& m = f.manager();
    for (int count = 1; count <= 12; ++count) {
        SCOPED_TRACE(count);
        // Lowered by hand before each event, so a raised flag can come only from the CounteNumber
        // call that follows. Otherwise the flag raised at 3 would still be up at 4.
        m.Obj_Datas.isShowingDialuge = false;
        m.CounteNumber();
        EXPECT_EQ(m.Obj_Datas.isShowingDialuge, count == 3 || count == 6 || count == 9);
    }
}

struct PickUpCase {
    int level;
    int count_reached;
    const char* point;
    bool shown;
};

// The match is exact, not a threshold: the level 8 point shows at 4 but not at 5. Level 12 ignores
// 4, the count that works in level 8.
TEST(MissionCounters, RescuePickUpPointsAppearAtTheirCount) {
    const PickUpCase cases[] = {
        {8, 3, "pickObject", false},        {8, 4, "pickObject", true},
        {8, 5, "pickObject", false},        {12, 4, "pickObjectlevel12", false},
        {12, 5, "pickObjectlevel12", true}, {12, 6, "pickObjectlevel12", false},
    };
    for (const PickUpCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " at " + std::to_string(c.count_reached));
        MissionsFixture f({.level = c.level});
        // Starts one short so that the event itself reaches the count: 3 is stored, CounteNumber
        // makes it 4, and the point is on at once, without a frame being stepped.
        f.set_pref("Counts", c.count_reached - 1);
        f.manager().CounteNumber();
        EXPECT_EQ(f.shown(c.point), c.shown);
    }
}

// --- the per-level rules --------------------------------------------------------------------

const char* const kMarkers[] = {"Task2",         "task3",         "task2_L2",      "task3_L3",
                                "Level5Tasks 1", "Level5Tasks 2", "Level5Tasks 3", "Level5Tasks 4",
                                "task2_L9",      "task3_L9"};

// The stored counts one frame begins with, and everything that frame must do. The markers are the
// full set expected on screen, so an empty set means that none may show.
struct RuleCase {
    int level;
    int counts;
    int counts_l6;
    int completions;  ///< TaskComplete reports in the frame
    bool lost;        ///< GameLoose reported (and accepted)
    std::set<std::string> markers;
    const char* why;
    // Placed last with a default so that most rows can leave it out; with this many objectives a
    // completion never ends the level.
    int objectives = kManyObjectives;
};

TEST(MissionRules, OneFrameOfEveryLevelsRule) {
    // Markers depend on the exact count, while completions hold at the threshold and beyond: level
    // 3 completes at 6 and also at 7. In level 6 the two counters pull apart, five in "CountsL6"
    // winning and five in "Counts" losing. When both hold, the completion is reported first, so
    // with a single objective the level is already won and the loss is refused; with 50 objectives
    // 49 remain open and the loss is accepted.
    const RuleCase cases[] = {
        {1, 2, 0, 0, false, {}, "level 1 before the first marker"},
        {1, 3, 0, 0, false, {"Task2"}, "level 1 second task"},
        {1, 9, 0, 0, false, {"task3"}, "level 1 third task"},
        {1, 10, 0, 0, false, {}, "markers are exact"},
        {1, 14, 0, 0, false, {}, "level 1 one short"},
        {1, 15, 0, 1, false, {}, "level 1 done"},
        {1, 16, 0, 1, false, {}, "level 1 done past the threshold"},
        {2, 2, 0, 0, false, {"task2_L2"}, "level 2 second task"},
        {2, 4, 0, 0, false, {"task3_L3"}, "level 2 third task"},
        {2, 6, 0, 1, false, {}, "level 2 done"},
        {2, 7, 0, 1, false, {}, "level 2 done past the threshold"},
        {3, 5, 0, 0, false, {}, "level 3 one short"},
        {3, 6, 0, 1, false, {}, "level 3 done"},
        {3, 7, 0, 1, false, {}, "level 3 jumped from 5 to 7"},
        {4, 6, 0, 1, false, {}, "level 4 done"},
        {5, 3, 0, 0, false, {"Level5Tasks 1"}, "level 5 marker 2"},
        {5, 6, 0, 0, false, {"Level5Tasks 2"}, "level 5 marker 3"},
        {5, 9, 0, 0, false, {"Level5Tasks 3"}, "level 5 marker 4"},
        {5, 12, 0, 0, false, {"Level5Tasks 4"}, "level 5 marker 5"},
        {5, 14, 0, 0, false, {}, "level 5 one short"},
        {5, 15, 0, 1, false, {}, "level 5 done"},
        {5, 16, 0, 1, false, {}, "level 5 done past the threshold"},
        {6, 4, 4, 0, false, {}, "level 6 both one short"},
        {6, 0, 5, 1, false, {}, "level 6 five target cars"},
        {6, 0, 6, 1, false, {}, "level 6 past five target cars"},
        {6, 5, 0, 0, true, {}, "level 6 five civilian cars lose"},
        {6, 6, 0, 0, true, {}, "level 6 past five civilian cars"},
        {6, 5, 5, 1, true, {}, "level 6 both: the completion first, then the loss"},
        {6, 5, 5, 1, false, {}, "level 6 both with one objective: the win stands", 1},
        {7, 1, 0, 0, false, {}, "level 7 one craft"},
        {7, 2, 0, 1, false, {}, "level 7 two craft"},
        {7, 3, 0, 1, false, {}, "level 7 a third craft in the frame of the second"},
        {7, 0, 5, 0, false, {}, "the second counter decides only level 6"},
        {8, 20, 4, 0, false, {}, "level 8 completes at its drop point"},
        {9, 2, 0, 0, false, {"task2_L9"}, "level 9 second task"},
        {9, 4, 0, 0, false, {"task3_L9"}, "level 9 third task"},
        {9, 6, 0, 1, false, {}, "level 9 done"},
        {9, 7, 0, 1, false, {}, "level 9 done past the threshold"},
        {10, 20, 4, 0, false, {}, "level 10 completes at its drop point"},
        {11, 13, 0, 0, false, {}, "level 11 one short"},
        {11, 14, 0, 1, false, {}, "level 11 done"},
        {11, 15, 0, 1, false, {}, "level 11 done past the threshold"},
        {12, 20, 4, 0, false, {}, "level 12 completes at its drop point"},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.why);
        MissionsFixture f({.level = c.level, .objectives = c.objectives});
        // Written straight to the store, so no counter event takes part and the frame has just the
        // stored numbers to go by.
        f.set_pref("Counts", c.counts);
        f.set_pref("CountsL6", c.counts_l6);
        const int open_before = f.game().Objectives;
        // Exactly one frame, because a rule that holds reports again on every frame and would
        // spoil the count.
        f.step_frames(1);
        EXPECT_EQ(open_before - f.game().Objectives, c.completions);
        EXPECT_EQ(f.game().GameStatus == kGameStatusLoose, c.lost);
        std::set<std::string> shown;
        // Every level's markers are looked at, not just those of the level under test, so a marker
        // belonging to another level also fails the comparison.
        for (const char* marker : kMarkers)
            if (f.shown(marker)) shown.insert(marker);
        EXPECT_EQ(shown, c.markers);
    }
}

TEST(MissionRules, ACompletionIsReportedOnEveryFrameWhileItHolds) {
    MissionsFixture f({.level = 7, .objectives = kManyObjectives});
    f.set_pref("Counts", 2);
    // Four frames with the condition holding take four objectives, 50 to 46. This is why the rule
    // tests give the level far more objectives than they can use up.
    f.step_frames(4);
    EXPECT_EQ(f.game().Objectives, kManyObjectives - 4);
}

TEST(MissionRules, ALossIsReportedOnEveryFrameAndTheGameStateTakesTheFirst) {
    MissionsFixture f({.level = 6});
    f.set_pref("Counts", 5);
    f.step_frames(3);
    EXPECT_EQ(f.game().GameStatus, kGameStatusLoose);
    // Three frames report the loss three times; the first is accepted and the other two each log
    // this line.
    EXPECT_EQ(f.logged_count("Game loose being called multiple times !"), 2);
    EXPECT_EQ(f.gameplay().saved_progress()->Level, 1);
}

TEST(MissionRules, TwoKillsInOneFrameStillWinLevelThree) {
    MissionsFixture f({.level = 3});
    // The store goes from 5 to 7 between two frames, so no frame ever sees the winning count of 6.
    // A rule that tested for equality would miss the win.
    f.set_pref("Counts", 5);
    f.step_frames(1);
    f.manager().CounteNumber();
    f.manager().CounteNumber();
    f.step_frames(1);
    EXPECT_EQ(f.game().Objectives, 0);
    EXPECT_TRUE(f.controller().level_decided());
    // The level is decided at once, but the win panel is checked after the fixture's delay has run
    // out.
    f.step_seconds(GameplayFixture::kWinDelay);
    EXPECT_TRUE(f.shown("LevelComplete"));
    EXPECT_NE(f.game().GameStatus, kGameStatusLoose);
}

// How many kills a level gets and how they fall on frames. single_kills picks whether the frames
// see even or odd counts, and so which thresholds are jumped.
struct PairedKillsCase {
    int level;
    int single_kills;  ///< kills on frames of their own first, so the pairs pass over other counts
    int kills;         ///< in all
    std::set<std::string> shown;
    const char* why;
};

TEST(MissionRules, TwoKillsInOneFrameStillShowEveryTaskMarker) {
    // With no single kill the frames see 2, 4, 6 and so on, which jumps 3, 9 and 15. With one they
    // see 1, 3, 5 and so on, which jumps 2 and 4 in levels 2 and 9, and 6 and 12 in level 5. Level
    // 5 needs both rows, since neither run alone jumps all four of its marker counts.
    const PairedKillsCase cases[] = {
        {1,
         0,
         16,
         {"Task2", "task3", "Freed Dialog 1", "Freed Dialog 2", "Freed Dialog 3"},
         "level 1 passes over 3, 9 and 15"},
        {2, 1, 7, {"task2_L2", "task3_L3"}, "level 2 passes over 2 and 4"},
        {5,
         0,
         16,
         {"Level5Tasks 1", "Level5Tasks 2", "Level5Tasks 3", "Level5Tasks 4"},
         "level 5 over 3 and 9"},
        {5,
         1,
         15,
         {"Level5Tasks 1", "Level5Tasks 2", "Level5Tasks 3", "Level5Tasks 4"},
         "level 5 over 6, 12"},
        {9, 1, 7, {"task2_L9", "task3_L9"}, "level 9 passes over 2 and 4"},
    };
    const char* const watched[] = {"Task2",         "task3",         "task2_L2",       "task3_L3",
                                   "Level5Tasks 1", "Level5Tasks 2", "Level5Tasks 3",  "Level5Tasks 4",
                                   "task2_L9",      "task3_L9",      "Freed Dialog 1", "Freed Dialog 2",
                                   "Freed Dialog 3"};
    for (const PairedKillsCase& c : cases) {
        SCOPED_TRACE(c.why);
        // Enough objectives to keep the level undecided although the last kills pass the
        // completion threshold.
        MissionsFixture f({.level = c.level, .objectives = kManyObjectives});
        gamemanager_hero& m = f.manager();
        std::set<std::string> shown;
        // Kills after the single ones come in pairs, so kills minus single_kills must be even: 7 =
        // 1 + 3 * 2. Another value would overshoot by one and fail the check on "Counts" below.
        for (int killed = 0; killed < c.kills;) {
            const int this_frame = killed < c.single_kills ? 1 : 2;
            for (int i = 0; i < this_frame; ++i)
                m.CounteNumber();
            killed += this_frame;
            f.step_frames(1);
            for (const char* name : watched)
                if (f.shown(name)) shown.insert(name);
        }
        EXPECT_EQ(f.pref("Counts"), c.kills);
        EXPECT_EQ(shown, c.shown);
        // In level 1 a hero counts as freed when his captured figure is gone, and that must hold
        // for all three even though their counts were jumped.
        if (c.level == 1) {
            for (const char* captured : {"Captured Hero 1", "Captured Hero 2", "Captured Hero 3"})
                EXPECT_FALSE(f.shown(captured)) << captured;
        }
    }
}

// --- level 1's freed heroes -----------------------------------------------------------------

/// A player-side soldier unit with 100 health, for the power-up.
void add_player_unit(AuthoredMissions& a) {
    // The known starting health makes the number of power-ups readable from the result: each adds
    // 20, so 120 means one and 160 means three.
    a.builder.tagged("Player Unit", "Players").add_component<HealthScript>().health = 100.0f;
}

float unit_health(MissionsFixture& f) {
    return f.find_any("Player Unit")->get_component<HealthScript>()->health;
}

// Counts the times the clip was started, which the tests use as the number of frames on which the
// freeing was carried out.
int freed_sound_plays(MissionsFixture& f) {
    return f.test().audio().count(AudioEventKind::Play, "TaskComplete Clip");
}

TEST(LevelOneFreedHeroes, TheDialogAndPowerUpRepeatUntilThePlayerClosesIt) {
    MissionsFixture f({.level = 1, .manager_tag = "Players", .author = add_player_unit});
    gamemanager_hero& m = f.manager();
    // Goes through CounteNumber instead of writing 3 to the store, because that method is what
    // marks the dialog as due.
    for (int i = 0; i < 3; ++i)
        m.CounteNumber();
    f.step_frames(1);
    EXPECT_TRUE(f.shown("Freed Dialog 1"));
    EXPECT_FALSE(f.shown("Captured Hero 1"));
    EXPECT_TRUE(f.shown("Task2"));
    EXPECT_EQ(unit_health(f), 120.0f);
    EXPECT_EQ(freed_sound_plays(f), 1);
    f.step_frames(2);
    // Three frames in all at count 3 with the dialog open: 100 + 3 * 20 = 160, and one sound for
    // each frame.
    EXPECT_EQ(unit_health(f), 160.0f);
    EXPECT_EQ(freed_sound_plays(f), 3);

    // Closing the dialog lowers isShowingDialuge, which ends the repeated power-up and sound
    // although the count is still 3. The tutorial stays shut because the count is no longer 0.
    m.ObjectiveDialogeSkip();
    f.step_frames(2);
    EXPECT_FALSE(f.shown("Freed Dialog 1"));
    EXPECT_FALSE(f.shown("Objective Dialog"));
    EXPECT_FALSE(f.shown("Tutorial Images"));
    // The marker hangs on the count and not on the dialog, so it outlives the closing.
    EXPECT_TRUE(f.shown("Task2"));
    EXPECT_EQ(unit_health(f), 160.0f);
    EXPECT_EQ(freed_sound_plays(f), 3);
}

TEST(LevelOneFreedHeroes, NoPowerUpUnlessTheManagerIsTaggedPlayers) {
    MissionsFixture f({.level = 1, .author = add_player_unit});
    // One short of 9, so that the next event reaches the count and makes the second hero's dialog
    // due.
    f.set_pref("Counts", 8);
    f.manager().CounteNumber();
    f.step_frames(2);
    EXPECT_TRUE(f.shown("Freed Dialog 2"));
    EXPECT_FALSE(f.shown("Captured Hero 2"));
    EXPECT_TRUE(f.shown("task3"));
    // The dialog, the freed hero and the marker all appear as usual; the manager's tag decides
    // just the power-up.
    EXPECT_EQ(unit_health(f), 100.0f);
}

// Reaching 15 does not itself make a dialog due, so the third hero depends on the flag raised at
// 9. If the player closed that dialog, the third one stays hidden and the hero stays captured; if
// it was left open, he is freed.
TEST(LevelOneFreedHeroes, TheThirdHeroIsFreedOnlyWhileADialogIsStillDue) {
    for (const bool closed_at_nine : {false, true}) {
        SCOPED_TRACE(closed_at_nine ? "dialog closed at 9" : "dialog left open");
        MissionsFixture f({.level = 1, .manager_tag = "Players", .author = add_player_unit});
        gamemanager_hero& m = f.manager();
        f.set_pref("Counts", 8);
        m.CounteNumber();
        f.step_frames(1);
        if (closed_at_nine) m.ObjectiveDialogeSkip();
        // Taken after the frame at 9, so the later comparison shows that the frame at 15 adds no
        // health, whichever way the dialog was left.
        const float health_at_nine = unit_health(f);
        // Six events take the count from 9 to 15 with no frame in between, so 12 raises nothing
        // new and the flag is as it was left at 9.
        for (int i = 0; i < 6; ++i)
            m.CounteNumber();
        f.step_frames(1);
        EXPECT_EQ(f.shown("Freed Dialog 3"), !closed_at_nine);
        EXPECT_EQ(f.shown("Captured Hero 3"), closed_at_nine);
        EXPECT_EQ(unit_health(f), health_at_nine);
        // The fixture's level 1 has two objectives: this frame's report opened the second.
        EXPECT_EQ(f.game().Objectives, 1);
        // The completion still holds, so the next frame reports it again and closes the second
        // objective.
        f.step_frames(1);
        EXPECT_EQ(f.game().Objectives, 0);
        EXPECT_TRUE(f.controller().level_decided());
    }
}

TEST(LevelOneFreedHeroes, ACountPassedOverInOneFrameFreesItsHeroOnce) {
    MissionsFixture f({.level = 1, .manager_tag = "Players", .author = add_player_unit});
    gamemanager_hero& m = f.manager();
    // From 2 the two events below make 3 and then 4: the first marks the dialog as due, and the
    // frame then finds a count that is already past it.
    f.set_pref("Counts", 2);
    m.CounteNumber();
    m.CounteNumber();  // 3 and 4 in one frame
    f.step_frames(3);
    EXPECT_TRUE(f.shown("Freed Dialog 1"));
    EXPECT_TRUE(f.shown("Task2"));
    // Unlike a count that stays on 3, a jumped count is made up for once: three frames give one
    // sound and one power-up, 100 + 20 = 120 instead of 160.
    EXPECT_EQ(freed_sound_plays(f), 1);
    EXPECT_EQ(unit_health(f), 120.0f);
}

// --- dialogs and the tutorial ---------------------------------------------------------------

struct SkipCase {
    int level;
    int counts;
    bool tutorial;
};

TEST(MissionDialogs, SkipClosesEveryDialogAndOpensTheTutorialOnlyAtTheStartOfLevelOne) {
    // The tutorial needs both level 1 and a count of 0, so one row breaks the count and two break
    // the level.
    const SkipCase cases[] = {{1, 0, true}, {1, 2, false}, {2, 0, false}, {5, 0, false}};
    for (const SkipCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " at " + std::to_string(c.counts));
        MissionsFixture f({.level = c.level});
        gamemanager_hero& m = f.manager();
        // Opened by hand first; a dialog that had never been open would pass the checks below
        // without being closed.
        for (const char* dialog : {"Freed Dialog 1", "Freed Dialog 2", "Freed Dialog 3"})
            f.find_any(dialog)->set_active(true);
        m.Obj_Datas.isShowingDialuge = true;
        f.set_pref("Counts", c.counts);
        m.ObjectiveDialogeSkip();
        EXPECT_FALSE(m.Obj_Datas.isShowingDialuge);
        for (const char* dialog : {"Freed Dialog 1", "Freed Dialog 2", "Freed Dialog 3", "Objective Dialog"})
            EXPECT_FALSE(f.shown(dialog)) << dialog;
        EXPECT_EQ(f.shown("Tutorial Images"), c.tutorial);
    }
}

TEST(MissionDialogs, ClosingTheTutorialShowsGetReadyForSevenTenthsOfASecond) {
    MissionsFixture f({.level = 1});
    gamemanager_hero& m = f.manager();
    // At count 0 in level 1 this opens the tutorial, which skipTutorail needs on screen for its
    // closing to be visible.
    m.ObjectiveDialogeSkip();
    m.skipTutorail();
    EXPECT_FALSE(f.shown("Tutorial Images"));
    EXPECT_TRUE(f.shown("Get Ready"));
    // 0.7 s at 60 frames a second is 42 frames: the text is still up after 41 and gone after one
    // more.
    f.step_frames(41);
    EXPECT_TRUE(f.shown("Get Ready"));
    f.step_frames(1);
    EXPECT_FALSE(f.shown("Get Ready"));
}

// --- the countdown ring and the HUD -----------------------------------------------------------

float ring_fill(MissionsFixture& f) { return f.find_any("Time Ring")->get_component<Image>()->fill_amount(); }

TEST(CountdownRing, EmptiesWithTheControllersTimeLeft) {
    MissionsFixture f({.level = 3});
    // The time the ring is measured against: one tick leaves 119 of 120 seconds, and that quotient
    // is the expected fill.
    EXPECT_EQ(f.manager().Totaltimeis, 120.0f);
    // The first tick ran after this frame's update; the ring follows one frame later.
    EXPECT_EQ(ring_fill(f), 1.0f);
    f.step_frames(1);
    EXPECT_EQ(ring_fill(f), 119.0f / 120.0f);
    // Sixty further ticks take the 119 down to 59.
    f.step_seconds(60.0);
    EXPECT_EQ(ring_fill(f), 59.0f / 120.0f);
}

TEST(CountdownRing, FullWhenTheLevelHasNoTime) {
    MissionsFixture f({.level = 3, .author = [](AuthoredMissions& a) {
                           a.controller.Levels[2].isTimeBased = false;
                           // Levels counts from 0, so index 2 is the level 3 that the fixture
                           // plays.
                           a.controller.Levels[2].Minutes = 0;
                           // Starts the ring a quarter full, so the 1.0 expected below must have
                           // been set by the manager. With a total of 0 the fill cannot be worked
                           // out as time left over total, and a full ring is the agreed result.
                           a.manager.TimeCricle->set_fill_amount(0.25f);
                       }});
    f.step_frames(2);
    EXPECT_EQ(f.manager().Totaltimeis, 0.0f);
    EXPECT_EQ(ring_fill(f), 1.0f);
}

TEST(MissionHud, CoinsShowInEveryLevelAndTheCarFiguresOnlyInLevelSix) {
    for (const int level : {6, 7}) {
        SCOPED_TRACE(level);
        MissionsFixture f({.level = level});
        f.set_pref("Coins", 2400);
        // Each key gets a different number, so a figure shown in the wrong label is caught. Both 2
        // and 3 stay under level 6's limits of five, which keeps the level from being won or lost
        // during the frame.
        f.set_pref("Counts", 2);
        f.set_pref("CountsL6", 3);
        f.set_pref("Countss", 7);
        f.step_frames(1);
        const bool six = level == 6;
        EXPECT_EQ(f.label_text("Coins Text"), "2400");
        // In level 7 the labels must stay empty, not show 0: the manager does not write to them
        // there.
        EXPECT_EQ(f.label_text("Target Cars Text"), six ? "3" : "");
        EXPECT_EQ(f.label_text("Cars Left Text"), six ? "7" : "");
        EXPECT_EQ(f.label_text("Civilian Car Text"), six ? "2" : "");
    }
}

// --- missing references ---------------------------------------------------------------------

TEST(MissionReferences, EachMissingOneIsLoggedOnceByNameAndTheSceneGoesOn) {
    MissionsFixture f({.level = 5, .author = [](AuthoredMissions& a) {
                           gamemanager_hero& m = a.manager;
                           m.TimeCricle = nullptr;
                           m.Obj_Datas.ShowtotalCoins = nullptr;
                           m.Obj_Datas.CollectCoins = nullptr;
                           // Leaves indexes 0 and 1, so the third marker of level 5, due at count
                           // 9, has no element to show.
                           m.Level5Tasks.resize(2);
                           // Leaves indexes 0 to 3; level 5 asks for index 4.
                           m.SpawnPostion.resize(4);
                           m.IronManData_V = nullptr;
                       }});
    gamemanager_hero& m = f.manager();
    f.set_pref("Counts", 9);
    // The count stays on 9 for three frames, so the missing marker is met repeatedly and must
    // still be logged once.
    f.step_frames(3);
    m.OnKillCoinsBounce();
    m.OnKillCoinsBounce();
    f.step_frames(3);
    // The whole list is compared in order, so an extra, repeated or displaced error fails as well.
    // The two bonuses meet the missing CollectCoins twice and log it once.
    EXPECT_EQ(f.errors(), (Lines{"TimeCricle has not been assigned in the inspector !",
                                 "SpawnPostion at Index->4 has not been assigned in the inspector !",
                                 "IronManData_V has not been assigned in the inspector !",
                                 "ShowtotalCoins of Obj_Datas has not been assigned in the inspector !",
                                 "Level5Tasks at Index->2 has not been assigned in the inspector !",
                                 "CollectCoins of Obj_Datas has not been assigned in the inspector !"}));
    // What is there still works: the hero is out, his controls are on, the bonuses are paid.
    EXPECT_TRUE(f.shown("Hero 1"));
    EXPECT_TRUE(f.shown("IronManControls_c"));
    // Two kills at 400 each; the missing label and animation object must not hold back the
    // payment.
    EXPECT_EQ(f.pref("Coins"), 800);
}

TEST(MissionReferences, AnUnassignedManagerWithoutALevelControllerRunsEveryOperation) {
    TestWorld w;
    // Nothing is assigned to the manager and the scene has no controller, so each operation meets
    // its references unset.
    w.load_scene("Bare",
                 [](SceneBuilder& b) { b.object("Mission Manager").add_component<gamemanager_hero>(); });
    gamemanager_hero& m = *w.find("Mission Manager")->get_component<gamemanager_hero>();
    // Listed as member pointers so that the same calls can be made twice in the same order. A new
    // operation on the manager has to be added here by hand to be covered.
    const Operation operations[] = {
        &gamemanager_hero::CounteNumber,
        &gamemanager_hero::CountforLevelSix,
        &gamemanager_hero::CountCarsCountlevel6Enemies,
        &gamemanager_hero::DeCrement,
        &gamemanager_hero::LevelcompleteManager,
        &gamemanager_hero::fillimageLevel6CarDestoryCivillian,
        &gamemanager_hero::TimerCricle,
        &gamemanager_hero::ShowCoinstextUi,
        &gamemanager_hero::PowerUpofPlayer,
        &gamemanager_hero::ObjectiveDialogeSkip,
        &gamemanager_hero::skipTutorail,
        &gamemanager_hero::OnKillCoinsBounce,
        &gamemanager_hero::OnCarDestoryCoinsBounce,
        &gamemanager_hero::OnlevelCompleteBounce,
        &gamemanager_hero::CoinsCollectAnimatiom,
        &gamemanager_hero::Playerslection_F,
        &gamemanager_hero::IronManData_F,
        &gamemanager_hero::Shootingdata_F,
        &gamemanager_hero::maleeShootingdata_F,
        &gamemanager_hero::SpiderManData_F,
        &gamemanager_hero::particlesOn,
        &gamemanager_hero::particlesOff,
    };
    // The second round meets the same missing references again, which is what makes a double
    // report possible. The 60 frames are one second, longer than the 0.7 s of the get-ready text,
    // so that delay ends inside the round.
    for (int round = 0; round < 2; ++round) {
        for (const Operation operation : operations)
            (m.*operation)();
        w.step_frames(60);
    }
    const Lines errors = w.log_texts(LogLevel::Error);
    EXPECT_EQ(errors.front(), "Players at Index->3 has not been assigned in the inspector !");
    // A sample from different parts of the manager, looked for anywhere in the log because their
    // order does not matter here.
    for (const char* expected : {"No GameController has been found in the scene !",
                                 "Players at Index->0 has not been assigned in the inspector !",
                                 "SpiderControls_c has not been assigned in the inspector !",
                                 "ObjectDialougeInFreeSuperhero of Obj_Datas at Index->2 has not been "
                                 "assigned in the inspector !",
                                 "GetReadyText has not been assigned in the inspector !"})
        EXPECT_NE(std::find(errors.begin(), errors.end(), expected), errors.end()) << expected;
    // A set keeps one of each line, so a repeated error makes it smaller than the log: A, B, A is
    // three lines but two distinct ones.
    const std::set<std::string> distinct(errors.begin(), errors.end());
    EXPECT_EQ(distinct.size(), errors.size()) << "a missing reference was reported twice";
    // The bonuses in one round add up to 1200, and both rounds are paid in full with no label or
    // animation object assigned.
    EXPECT_EQ(w.prefs().get_int("Coins"), 1200 * 2);
}

}  // namespace
}  // namespace hero_city
