// The autoplay bot on the game as it ships, run headless the way `hero-city --autoplay` runs it: each
// level won from a fresh save within a bound, and one run from the splash through all twelve.
#include "app/autoplay_bot.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/headless_game.h"
#include "support/temporary_folder.h"

namespace hero_city {
namespace {

/// Frames a level may take: two and a half minutes of play, more than the slowest level needs.
constexpr std::uint64_t kLevelFrames = 9000;
/// Frames the whole game may take from the splash: the menus, the loading screens and every level.
constexpr std::uint64_t kGameFrames = 60000;
constexpr std::uint64_t kSeed = 1;

struct BotRun {
    int exit_code = -1;
    std::string account;
};

BotRun play(int start_level, std::uint64_t max_frames) {
    TemporaryFolder folder("autoplay");
    HeadlessGameOptions options;
    options.data_folder = folder.path();
    options.seed = kSeed;
    options.start_level = start_level;
    options.max_frames = max_frames;
    options.quiet = true;
    options.driver = make_autoplay_bot(kSeed);
    std::ostringstream out;
    std::ostringstream err;
    BotRun run;
    run.exit_code = run_headless_game(std::move(options), out, err);
    run.account = out.str();
    EXPECT_EQ(err.str(), "");
    return run;
}

class AutoplayLevel : public ::testing::TestWithParam<int> {};

TEST_P(AutoplayLevel, WinsTheLevelFromAFreshSaveThroughThePlayersInput) {
    const int level = GetParam();
    const BotRun run = play(level, kLevelFrames);
    ASSERT_EQ(run.exit_code, 0) << run.account;
    const std::string won = "level " + std::to_string(level) + " (";
    const std::size_t line = run.account.find(won);
    ASSERT_NE(line, std::string::npos) << run.account;
    EXPECT_NE(run.account.find("): won in ", line), std::string::npos) << run.account;
    EXPECT_NE(run.account.find(", 1 won, 0 lost;"), std::string::npos) << run.account;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, AutoplayLevel, ::testing::Range(1, 13),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

TEST(Autoplay, PlaysFromTheSplashThroughAllTwelveLevelsUnlockingEachInTurn) {
    const BotRun run = play(0, kGameFrames);
    ASSERT_EQ(run.exit_code, 0) << run.account;
    std::size_t at = 0;
    for (int level = 1; level <= 12; ++level) {
        SCOPED_TRACE(level);
        at = run.account.find("level " + std::to_string(level) + " (", at);
        ASSERT_NE(at, std::string::npos) << run.account;
        EXPECT_EQ(run.account.compare(run.account.find("): ", at), 10, "): won in "), 0) << run.account;
    }
    EXPECT_NE(run.account.find(", 12 won, 0 lost;"), std::string::npos) << run.account;
    EXPECT_NE(run.account.find("saved progress: Level 13,"), std::string::npos) << run.account;
}

}  // namespace
}  // namespace hero_city
