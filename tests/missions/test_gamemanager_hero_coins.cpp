// The hero mission manager's coin purse: the three 400-coin bonuses, the coin-collect animation when
// bonuses overlap, and the "Coins" total across a retry.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "missions/gamemanager_hero.h"
#include "support/missions_fixture.h"

namespace hero_city {
namespace {

using Lines = std::vector<std::string>;
using Operation = void (gamemanager_hero::*)();

constexpr int kAnimationFrames = 30;  // 0.5 s at 60 frames a second

// Play and Pause events are counted apart, so a test can tell that the sound was started once and
// stopped once.
int collect_sound(MissionsFixture& f, AudioEventKind kind) {
    return f.test().audio().count(kind, "CollectCoins Clip");
}

// The bonus is kept as a pointer to a member function, so one loop runs the same checks on all
// three operations. The name is only for the failure trace.
struct BonusCase {
    Operation bonus;
    const char* name;
};

TEST(CoinBonuses, EachPaysFourHundredAndLogsTheStoredTotal) {
    const BonusCase cases[] = {{&gamemanager_hero::OnKillCoinsBounce, "kill"},
                               {&gamemanager_hero::OnCarDestoryCoinsBounce, "destroyed target"},
                               {&gamemanager_hero::OnlevelCompleteBounce, "level complete"}};
    for (const BonusCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fixture of its own, so payments don't add up from one bonus to the
        // next. Starting at 100 instead of 0 tells adding from overwriting: 100 + 400 must give
        // 500, where a plain store would leave 400.
        MissionsFixture f({.level = 3, .preferences = {{"Coins", 100}}});
        gamemanager_hero& m = f.manager();
        // Lines logged while the scene loaded are dropped here, because the check below compares
        // the whole log with the single line "500".
        f.test().log().clear();
        (m.*c.bonus)();
        EXPECT_EQ(f.pref("Coins"), 500);
        EXPECT_EQ(m.Obj_Datas.totalCoins, 500);
        EXPECT_EQ(f.test().log_texts(), Lines{"500"});
        EXPECT_TRUE(f.shown("Coins Collect"));
        EXPECT_EQ(collect_sound(f, AudioEventKind::Play), 1);
        // The stored total and totalCoins are right as soon as the call returns, but the label is
        // read only after a frame has run.
        f.step_frames(1);
        EXPECT_EQ(f.label_text("Coins Text"), "500");
    }
}

TEST(CoinBonuses, TheAnimationAloneShowsAndPlaysButPaysNothing) {
    MissionsFixture f({.level = 3, .preferences = {{"Coins", 100}}});
    f.manager().CoinsCollectAnimatiom();
    EXPECT_TRUE(f.shown("Coins Collect"));
    // These 30 frames cover the animation's whole run, at the end of which its object is hidden
    // and its sound is paused.
    f.step_frames(kAnimationFrames);
    EXPECT_FALSE(f.shown("Coins Collect"));
    EXPECT_EQ(collect_sound(f, AudioEventKind::Play), 1);
    EXPECT_EQ(collect_sound(f, AudioEventKind::Pause), 1);
    EXPECT_EQ(f.pref("Coins"), 100);
}

/// Something done between two frames, `frame` frames after the scene started.
struct CoinEvent {
    // A Bonus pays and starts the animation, an Animation only starts it, and OtherScriptSetsCoins
    // writes the stored total without going through the manager.
    enum Kind { Bonus, Animation, OtherScriptSetsCoins };
    int frame;
    Kind kind;
    int coins = 0;  ///< for OtherScriptSetsCoins
};

struct OverlapCase {
    std::vector<CoinEvent> events;
    int coins;  ///< the "Coins" total at the end, from 0
    /// Frames [from, to) after whose events the animation shows.
    std::vector<std::pair<int, int>> shown;
    const char* why;
};

TEST(CoinBonuses, OverlappingAnimationsNeverLoseOrDoubleAPayment) {
    using E = CoinEvent;
    // Each run hides the shared object when it ends, whoever showed it last. With bonuses at 0,
    // 10, 20 and 40, the run from 0 hides it at 30 and the run from 10 ends at 40 with nothing to
    // hide. The bonus at 40 shows it again, and the run from 20 hides it at 50, not at 70. In the
    // last case the total is set to 5000 at frame 5, so the bonus at 10 makes 5400; a total
    // remembered from the first bonus would give 800.
    const OverlapCase cases[] = {
        {{{0, E::Bonus}}, 400, {{0, 30}}, "one bonus"},
        {{{0, E::Bonus}, {0, E::Bonus}, {0, E::Bonus}}, 1200, {{0, 30}}, "three in one frame"},
        {{{0, E::Bonus}, {10, E::Bonus}}, 800, {{0, 30}}, "the first to end hides it"},
        {{{0, E::Bonus}, {29, E::Bonus}}, 800, {{0, 30}}, "a frame before the first ends"},
        {{{0, E::Bonus}, {30, E::Bonus}}, 800, {{0, 60}}, "right after the first ended"},
        {{{0, E::Bonus}, {45, E::Bonus}}, 800, {{0, 30}, {45, 75}}, "one after the other"},
        {{{0, E::Bonus}, {10, E::Bonus}, {20, E::Bonus}, {40, E::Bonus}},
         1600,
         {{0, 30}, {40, 50}},
         "shown again, then hidden by an older run"},
        {{{0, E::Animation}, {10, E::Bonus}}, 400, {{0, 30}}, "the bare animation pays nothing"},
        {{{0, E::Bonus}, {5, E::OtherScriptSetsCoins, 5000}, {10, E::Bonus}},
         5400,
         {{0, 30}},
         "each bonus reads the total afresh"},
    };
    // Long enough for every case to finish: the latest bonus comes at frame 45 and its run ends at
    // 75. With fewer frames the check for leftover routines could fail for a healthy run.
    constexpr int kFrames = 90;
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.why);
        MissionsFixture f({.level = 3});
        gamemanager_hero& m = f.manager();
        for (int frame = 0; frame < kFrames; ++frame) {
            for (const CoinEvent& e : c.events) {
                if (e.frame != frame) continue;
                if (e.kind == CoinEvent::Bonus) m.OnKillCoinsBounce();
                if (e.kind == CoinEvent::Animation) m.CoinsCollectAnimatiom();
                if (e.kind == CoinEvent::OtherScriptSetsCoins) f.set_pref("Coins", e.coins);
            }
            bool expected = false;
            for (const auto& [from, to] : c.shown)
                expected = expected || (frame >= from && frame < to);
            // The object is checked after the frame's events and before the step, so a bonus at
            // frame 0 already shows at frame 0, and the run it started is over when frame 30 is
            // checked.
            EXPECT_EQ(f.shown("Coins Collect"), expected) << "after frame " << frame;
            f.step_frames(1);
        }
        EXPECT_EQ(f.pref("Coins"), c.coins);
        EXPECT_EQ(m.Obj_Datas.totalCoins, c.coins);
        // Runs whose object was already hidden by another one must end too, not only the one that
        // hid it.
        EXPECT_EQ(m.running_routines(), 0u);
    }
}

TEST(CoinBonuses, APaymentStandsWhenTheAnimationCannotRun) {
    MissionsFixture f({.level = 3});
    gamemanager_hero& m = f.manager();
    // A routine can't start on an inactive object, so the animation fails here while the payment,
    // which does not depend on it, still goes through.
    m.object().set_active(false);
    m.OnKillCoinsBounce();
    EXPECT_EQ(f.pref("Coins"), 400);
    EXPECT_FALSE(f.shown("Coins Collect"));
    EXPECT_EQ(f.errors(), Lines{"Routine not started: the object 'Mission Manager' is inactive"});
}

TEST(CoinBonuses, CoinsKeepAcrossARetryWhileTheCountersStartAgain) {
    MissionsFixture f({.level = 3, .preferences = {{"Coins", 50}}});
    f.manager().OnKillCoinsBounce();
    f.manager().CounteNumber();
    // Only 10 of the 30 frames pass, so the first bonus's animation is also still running at the
    // retry.
    f.step_frames(10);
    // Retried while an animation still runs: its payment is not repeated and its object goes with the scene.
    f.manager().OnCarDestoryCoinsBounce();
    f.controller().RetryLevel();
    f.step_frames(1);
    // The default of -1 comes back only if the key is gone; a counter stored as 0 would read 0.
    EXPECT_EQ(f.pref("Counts", -1), -1);
    // 50 + 400 + 400: both payments made before the retry are kept, and neither is made twice.
    EXPECT_EQ(f.pref("Coins"), 850);
    EXPECT_EQ(f.manager().Obj_Datas.totalCoins, 850);
    EXPECT_EQ(f.label_text("Coins Text"), "850");
    EXPECT_FALSE(f.shown("Coins Collect"));
    f.manager().OnKillCoinsBounce();
    EXPECT_EQ(f.pref("Coins"), 1250);
    // A bonus in the new scene runs a full animation of its own, so nothing left from the old
    // scene blocks it.
    f.step_frames(kAnimationFrames);
    EXPECT_FALSE(f.shown("Coins Collect"));
}

}  // namespace
}  // namespace hero_city
