// The printed account of a headless run: what a watcher of the screen and the disk would note after
// each frame, and a summary of every level played.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/watched_file_store.h"
#include "level/game_controller.h"
#include "platform/ads_sdk/ads_sdk.h"
#include "platform/core/format.h"
#include "platform/core/weak_ref.h"

namespace hero_city {

class World;

/// One level played, from the frame its level controller started to the frame it was decided (or the
/// run's last frame). Coins are the "Coins" preference.
struct LevelPlay {
    enum class Outcome { Unfinished, Won, Lost };
    int level = 0;
    int hero = 0;
    std::uint64_t first_frame = 0;
    std::uint64_t last_frame = 0;
    int coins_at_start = 0;
    int coins_at_end = 0;
    Outcome outcome = Outcome::Unfinished;
    std::string reason;          ///< a loss: the failure panel's text; empty when the scene shows none
    bool last_playable = false;  ///< the level was the scene's last playable one
};

/// Watches the world and the services, never the game's scripts' insides beyond what they show: the
/// scene's name, the level controller's objectives and outcome, the mission counters and coins in the
/// preference store, the save file's writes and the ads shown. Each line starts with the frame number
/// and the game time, so the same run prints the same text. Main thread only.
class RunAccount {
public:
    /// `quiet`: only the summary is printed.
    RunAccount(std::ostream& out, bool quiet);

    /// A click of this frame whose button is not in the loaded scenes; said with the frame's lines.
    void click_skipped(const std::string& path);
    /// A touch of this frame on the touch button or stick at `path` (`control` says which kind) that is
    /// not in the loaded scenes; said with the frame's lines.
    void touch_skipped(const std::string& path, std::string_view control);
    /// A press of this frame on a full-screen ad's close button with no full-screen ad on screen.
    void ad_close_skipped();
    /// What the ads SDK did during the frame; shows are said with the frame's lines.
    void ad_activity(const AdActivity& activity);
    /// Looks at the world after frame `world.frame_count()` and prints what changed; `saves` are the
    /// writes of the save file made during it.
    void after_frame(const World& world, const std::vector<WatchedFileStore::Write>& saves);
    /// The level decided in the frame just looked at; none when no level was.
    const LevelPlay* decided_this_frame() const;
    /// Takes the counters and coins as they are before the first frame, so the first frame's changes
    /// are said too.
    void begin(const World& world);

    /// Prints the summary: every level played in order, then the run's frames and coins.
    void print_summary(const World& world);
    const std::vector<LevelPlay>& levels() const { return levels_; }

private:
    static constexpr std::size_t kCounterCount = 5;

    /// Builds and prints a line of `pieces` (see `concat`); a quiet account builds nothing.
    template <class... Pieces>
    void line(const World& world, const Pieces&... pieces) {
        if (!quiet_) write_line(world, concat(pieces...));
    }
    void write_line(const World& world, const std::string& text);
    void watch_level(const World& world);
    void note_counters(const World& world);
    void note_coins(const World& world);
    void note_saves(const World& world, const std::vector<WatchedFileStore::Write>& saves);

    std::ostream& out_;
    bool quiet_;
    std::string scene_;
    std::array<int, kCounterCount> counters_{};
    int coins_ = 0;
    int coins_at_run_start_ = 0;
    WeakRef<GameController> controller_;
    int objectives_shown_ = 0;
    std::vector<LevelPlay> levels_;
    bool level_open_ = false;                 // the last of levels_ is being played
    std::optional<std::size_t> decided_now_;  // index in levels_
    std::vector<std::string> pending_;        // clicks skipped and ads shown this frame, in order
};

}  // namespace hero_city
