// Saves killed at random moments: a child process saves changing progress in a loop on the real file
// store and is killed with SIGKILL once it is saving; the next start must load the progress of the
// last save that finished or of the one under way, never a reset.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "backends/system/real_services.h"
#include "persistence/save_data.h"
#include "persistence/save_load.h"
#include "platform/core/process_context.h"

namespace hero_city {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 40;
// After its first save the child does nothing but save, so any moment of this span falls in a save (a
// save with its two syncs takes from tens of microseconds on a quiet disk to milliseconds on a busy one).
constexpr int kLongestWaitMicroseconds = 3000;
constexpr int kFirstSaveTimeoutMilliseconds = 20000;
constexpr int kChildFailed = 3;  // exit code of a child whose own start or save failed

/// The child: starts as the game does, then raises the level and saves, again and again, telling the
/// parent each level whose save has returned. Never returns; only the kill ends it.
[[noreturn]] void save_until_killed(const std::string& folder, int report_fd) {
    ProcessContext context(make_real_services(folder, 1));
    context.log().set_echo(false);
    SaveData::Instance = std::make_shared<SaveData>();
    SaveLoad::LoadProgress();
    if (!context.log().texts(LogLevel::Warning).empty() || !context.log().texts(LogLevel::Error).empty())
        ::_exit(kChildFailed);
    while (true) {
        SaveData::Instance->Level += 1;
        SaveData::Instance->Coins = SaveData::Instance->Level * 7;
        if (!SaveLoad::SaveProgress()) ::_exit(kChildFailed);
        const std::int32_t saved = SaveData::Instance->Level;
        if (::write(report_fd, &saved, sizeof saved) != sizeof saved) ::_exit(kChildFailed);
    }
}

/// Waits for the child's first report: from then on it is in its loop of saves. False when it ended
/// or said nothing in time.
bool wait_for_first_save(int read_fd, int& level) {
    pollfd ready{read_fd, POLLIN, 0};
    if (::poll(&ready, 1, kFirstSaveTimeoutMilliseconds) != 1) return false;
    std::int32_t saved = 0;
    if (::read(read_fd, &saved, sizeof saved) != sizeof saved) return false;
    level = saved;
    return true;
}

/// The last level the child reported as saved; `fallback` when it reported none.
int last_reported(int read_fd, int fallback) {
    int last = fallback;
    std::int32_t level = 0;
    while (::read(read_fd, &level, sizeof level) == sizeof level)
        last = level;
    return last;
}

struct Start {
    int level = 0;
    int coins = 0;
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
};

/// What the next start of the game finds, as progress initialisation loads it.
Start next_start(const std::string& folder) {
    ProcessContext context(make_real_services(folder, 1));
    context.log().set_echo(false);
    SaveData::Instance = std::make_shared<SaveData>();
    SaveLoad::LoadProgress();
    return Start{SaveData::Instance->Level, SaveData::Instance->Coins, context.log().texts(LogLevel::Warning),
                 context.log().texts(LogLevel::Error)};
}

bool has_temporaries(const std::string& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".tmp.") != std::string::npos) return true;
    return false;
}

TEST(SaveKill, AKilledSaveLeavesTheOldProgressOrTheNewNeverAReset) {
    std::string pattern = (fs::temp_directory_path() / "hero-city-kill-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::string folder = pattern;
    // A fixed seed, so a failing moment can be found again.
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> wait(0, kLongestWaitMicroseconds);

    int loaded = next_start(folder).level;  // the first start makes a new game
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            save_until_killed(folder, report[1]);
        }
        ::close(report[1]);
        int first_saved = 0;
        const bool saving = wait_for_first_save(report[0], first_saved);
        if (saving) ::usleep(static_cast<useconds_t>(wait(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped by itself, status " << status;
        ASSERT_TRUE(saving) << "the child never saved";
        EXPECT_EQ(first_saved, loaded + 1) << "the child started from the progress the last start loaded";
        const int finished = last_reported(report[0], first_saved);
        ::close(report[0]);

        const Start start = next_start(folder);
        EXPECT_TRUE(start.warnings.empty()) << start.warnings.front();
        EXPECT_TRUE(start.errors.empty()) << start.errors.front();
        // The save that finished last, or the one under way when the kill came.
        EXPECT_GE(start.level, finished);
        EXPECT_LE(start.level, finished + 1);
        EXPECT_EQ(start.coins, start.level == 1 ? 0 : start.level * 7);
        EXPECT_FALSE(has_temporaries(folder)) << "the start removes what the killed write left";
        loaded = start.level;
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}  // namespace
}  // namespace hero_city
