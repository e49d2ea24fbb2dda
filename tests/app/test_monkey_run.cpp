// A player who presses anything, from the splash on the game as it ships, over a handful of seeds:
// the run never breaks, the coins and the unlocked levels never go backwards except through the main
// menu's new game, no error is logged, every run ends with exit code 0, and the save file and the
// preference file read back to the last progress shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_game.h"
#include "persistence/save_data.h"
#include "platform/core/address_sanitizer.h"
#include "platform/core/log.h"
#include "platform/core/process_context.h"
#include "platform/core/world.h"
#include "platform/services/preference_store.h"
#include "support/link_opener_stand_in.h"
#include "support/monkey_driver.h"
#include "support/progress_files.h"
#include "support/temporary_folder.h"

namespace hero_city {
namespace {

/// Frames of pressing per seed, over as many runs as the quits make: enough for every menu, dialogue
/// and panel many times over; a sanitizer's build runs slower, and half of them still reach every scene.
constexpr std::uint64_t kFramesPerSeed = kAddressSanitized ? 10000 : 20000;
/// The button whose click is the one way the unlocked levels go back.
constexpr std::string_view kNewGameButton = "Reset Yes Button";

/// The progress a player sees; -1 before the first look.
struct Progress {
    int level = -1;
    int coins = -1;
};

Progress progress_now() {
    Progress now;
    now.coins = prefs().get_int("Coins", 0);
    now.level = SaveData::Instance ? SaveData::Instance->Level : -1;
    return now;
}

bool clicked_new_game(const std::vector<std::string>& clicks) {
    return std::any_of(clicks.begin(), clicks.end(), [](const std::string& path) {
        return path.size() >= kNewGameButton.size() &&
               path.compare(path.size() - kNewGameButton.size(), kNewGameButton.size(), kNewGameButton) == 0;
    });
}

/// The error lines written since `seen` of them were, as far as the ring still holds them.
std::string new_errors(const Log& log, std::size_t& seen) {
    const std::size_t written = log.written(LogLevel::Error);
    if (written == seen) return {};
    const std::vector<std::string> kept = log.texts(LogLevel::Error);
    std::string texts;
    const std::size_t fresh = written - seen;
    for (std::size_t i = kept.size() > fresh ? kept.size() - fresh : 0; i < kept.size(); ++i)
        texts += "\n  " + kept[i];
    seen = written;
    return texts;
}

/// A seed and the progress the player comes back with: a fresh game, or one with levels unlocked, so
/// that the monkey also picks later levels and the heroes they need.
struct MonkeyStart {
    std::uint64_t seed = 1;
    int unlocked_level = 0;  ///< 0: no save file yet
};

void PrintTo(const MonkeyStart& start, std::ostream* out) {
    *out << "seed " << start.seed << ", level " << start.unlocked_level << " unlocked";
}

class MonkeyRun : public ::testing::TestWithParam<MonkeyStart> {};

TEST_P(MonkeyRun, NeverBreaksLosesProgressOrLogsAnError) {
    const std::uint64_t seed = GetParam().seed;
    const LinkOpenerStandIn opener;
    TemporaryFolder folder("monkey");
    if (GetParam().unlocked_level != 0) save_unlocked_level(folder.path(), GetParam().unlocked_level);
    Progress last;
    std::map<std::string, int> scene_frames;
    std::uint64_t frames_left = kFramesPerSeed;
    for (int run = 0; frames_left > 0; ++run) {
        SCOPED_TRACE("run " + std::to_string(run) + " of seed " + std::to_string(seed));
        auto driver = std::make_unique<MonkeyDriver>(seed * 7919 + static_cast<std::uint64_t>(run));
        MonkeyDriver& monkey = *driver;
        HeadlessGameOptions options;
        options.data_folder = folder.path();
        options.seed = seed;
        options.max_frames = frames_left;
        options.ends_when_decided = false;
        options.quiet = true;
        options.driver = std::move(driver);
        std::ostringstream out;
        std::ostringstream err;
        HeadlessGame game(std::move(options), out, err);
        ASSERT_TRUE(game.ready()) << err.str();
        const Log& log = ProcessContext::current().log();
        std::size_t errors_seen = 0;
        const std::uint64_t frames_before = frames_left;
        if (const std::string errors = new_errors(log, errors_seen); !errors.empty())
            ADD_FAILURE() << "errors at the start:" << errors;
        while (game.run_frame(monkey.frame_seconds())) {
            --frames_left;
            ++scene_frames[game.world().scene_name()];
            const Progress now = progress_now();
            if (now.coins < last.coins)
                ADD_FAILURE() << "coins went from " << last.coins << " to " << now.coins;
            if (now.level < last.level && !clicked_new_game(monkey.last_clicks()))
                ADD_FAILURE() << "the unlocked level went from " << last.level << " to " << now.level
                              << " without a new game";
            last = now;
            if (const std::string errors = new_errors(log, errors_seen); !errors.empty())
                ADD_FAILURE() << "errors logged by frame " << kFramesPerSeed - frames_left << ":" << errors;
            if (::testing::Test::HasFailure()) break;
        }
        ASSERT_FALSE(::testing::Test::HasFailure()) << out.str();
        EXPECT_EQ(game.finish(), 0) << err.str();
        EXPECT_EQ(err.str(), "");
        // A quit on the very first frame would loop for ever: every run must spend frames.
        ASSERT_LT(frames_left, frames_before);
    }

    // A monkey stuck in the menus would prove little: each seed plays levels too.
    for (const char* scene : {"SplashScreen", "MainMenu", "LevelSelection", "PlayerSelection", "GamePlay"})
        EXPECT_GT(scene_frames[scene], 0) << scene << " never came up";
    const ReadBackProgress read = read_back_progress(folder.path());
    EXPECT_EQ(read.level, last.level);
    EXPECT_EQ(read.coins, last.coins);
    EXPECT_EQ(read.complaints, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyRun,
                         ::testing::Values(MonkeyStart{1, 0}, MonkeyStart{2, 0}, MonkeyStart{3, 12},
                                           MonkeyStart{4, 12}, MonkeyStart{5, 6}, MonkeyStart{6, 9}),
                         [](const ::testing::TestParamInfo<MonkeyStart>& info) {
                             return "Seed" + std::to_string(info.param.seed) + "Unlocked" +
                                    std::to_string(info.param.unlocked_level);
                         });

}  // namespace
}  // namespace hero_city
