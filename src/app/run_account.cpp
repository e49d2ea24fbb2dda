// The account's lines. Game time is shown to the hundredth of a second, so it reads the same on
// every machine and compiler.
#include "app/run_account.h"

#include <charconv>
#include <limits>
#include <string_view>

#include "app/quoted_text.h"
#include "frontend/hero_roster.h"
#include "level/game_manager.h"
#include "persistence/save_data.h"
#include "platform/core/format.h"
#include "platform/core/world.h"
#include "platform/services/preference_store.h"
#include "platform/ui/text_label.h"

namespace hero_city {

namespace {

/// What a read of a key that is not stored gives here: no counter ever holds it.
constexpr int kAbsent = std::numeric_limits<int>::min();
// A key's place in this list is also the place of its last seen value in `counters_`, so `begin`
// and `note_counters` must walk it in the same order.
constexpr std::array<std::string_view, 5> kCounterKeys = {"Counts", "CountsL6", "CountsL6Enemies", "Countss",
                                                          "countsss"};
constexpr std::string_view kCoinsKey = "Coins";

std::string seconds_text(double seconds) {
    char buffer[48];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed, 2);
    return std::string(buffer, written.ptr);
}

// Pieces of the account's lines, so a quiet account builds no text for them.

/// A counter's value, "none" while the key is not stored.
struct CounterValue {
    int value = 0;
};
// The wrapper type selects this overload; as a plain int, an absent counter would print as a huge
// negative number. A key first stored as 0 thus reads "none -> 0".
void append_piece(std::string& out, CounterValue v) {
    if (v.value == kAbsent) {
        out.append("none");
    } else {
        append_integer(out, v.value);
    }
}

/// A change of coins with its sign.
struct Signed {
    int value = 0;
};
// Zero gets a plus too, so a level that brought nothing shows "+0" in the summary.
void append_piece(std::string& out, Signed s) {
    if (s.value >= 0) out.push_back('+');
    append_integer(out, s.value);
}

/// "hero 1 \"Iron Man\"", or "hero 7" for a number no hero has.
struct Hero {
    int number = 0;
};
void append_piece(std::string& out, Hero h) {
    out.append("hero ");
    append_integer(out, h.number);
    const std::string_view name = hero_name(h.number);
    if (name.empty()) return;
    out.push_back(' ');
    append_quoted(out, name);
}

/// A loss's reason as the outcome line and the summary show it.
struct Reason {
    std::string_view text;
};
void append_piece(std::string& out, Reason r) {
    if (r.text.empty()) {
        out.append("no reason shown");
    } else {
        append_quoted(out, r.text);
    }
}

// A missing key counts as 0 coins, so unlike a counter, coins first stored as 0 make no line.
int coins_of(const PreferenceStore& prefs) { return prefs.get_int(kCoinsKey, 0); }

}  // namespace

RunAccount::RunAccount(std::ostream& out, bool quiet) : out_(out), quiet_(quiet) {}

// Takes the values that later frames are compared with, so what was stored before the run is not
// reported as a change. Call it before the first `after_frame`.
void RunAccount::begin(const World& world) {
    const PreferenceStore& prefs = world.context().prefs();
    for (std::size_t i = 0; i < kCounterCount; ++i)
        counters_[i] = prefs.get_int(kCounterKeys[i], kAbsent);
    coins_ = coins_of(prefs);
    coins_at_run_start_ = coins_;
}

// A line needs the world for its frame number and time, and there is none here, so the text waits
// in `pending_` for `after_frame`. A quiet account builds no text at all.
void RunAccount::click_skipped(const std::string& path) {
    if (!quiet_) pending_.push_back(concat("click on ", Quoted{path}, " skipped: no button there"));
}

void RunAccount::touch_skipped(const std::string& path, std::string_view control) {
    if (!quiet_) pending_.push_back(concat("touch on ", Quoted{path}, " skipped: no ", control, " there"));
}

void RunAccount::ad_close_skipped() {
    if (!quiet_) pending_.push_back("ad close skipped: no full-screen ad on screen");
}

void RunAccount::ad_activity(const AdActivity& activity) {
    // Only ads that were shown are noted, and the null check must come before the ad's kind and
    // unit are read.
    if (quiet_ || activity.kind != AdActivity::Kind::Shown || activity.ad == nullptr) return;
    pending_.push_back(concat("ad shown: ", to_string(activity.ad->kind), " ", Quoted{activity.ad->unit_id}));
}

// The pointer leads into `levels_`, so it holds only until another level is added, which may move
// the elements. The answer itself lasts until the next `after_frame`.
const LevelPlay* RunAccount::decided_this_frame() const {
    return decided_now_ ? &levels_[*decided_now_] : nullptr;
}

void RunAccount::after_frame(const World& world, const std::vector<WatchedFileStore::Write>& saves) {
    // Cleared first, so a decision is reported for one frame only. The scene line then comes
    // before the waiting texts, which puts them under the scene they are printed in.
    decided_now_.reset();
    if (world.scene_name() != scene_) {
        scene_ = world.scene_name();
        line(world, "scene ", Quoted{scene_});
    }
    for (const std::string& text : pending_)
        line(world, text);
    pending_.clear();
    watch_level(world);
    note_counters(world);
    note_coins(world);
    note_saves(world, saves);
}

// Follows one level from the controller's appearance to its decision. The weak reference going
// empty is the sign that the scene is gone; a new controller is then looked for in the same call,
// so an unfinished level and its successor can both be written in one frame.
void RunAccount::watch_level(const World& world) {
    GameController* controller = controller_.get();
    if (controller == nullptr) {
        if (level_open_) {
            // The scene went before the level was decided (a way out through the pause menu).
            levels_.back().last_frame = world.frame_count();
            levels_.back().coins_at_end = coins_of(world.context().prefs());
            line(world, "level ", levels_.back().level, " left unfinished");
            level_open_ = false;
        }
        SceneObject* object = world.find_with_tag("GameController");
        controller = object != nullptr ? object->get_component<GameController>() : nullptr;
        // A controller that has not started yet has no level: it is looked at again next frame.
        if (controller == nullptr || controller->currentLevel == 0) return;
        controller_ = WeakRef<GameController>(controller);
        objectives_shown_ = 0;
        LevelPlay play;
        play.level = controller->currentLevel;
        play.hero = controller->StartPlayer;
        play.first_frame = world.frame_count();
        play.last_frame = play.first_frame;
        play.coins_at_start = coins_of(world.context().prefs());
        play.coins_at_end = play.coins_at_start;
        play.last_playable = play.level == controller->PlayableLevels;
        levels_.push_back(play);
        level_open_ = true;
        line(world, "level ", play.level, " started with ", Hero{play.hero});
    }
    // After the decision the controller may live on for many frames; this keeps the level from
    // being decided and written a second time.
    if (!level_open_) return;

    const std::vector<Level_Data>& records = controller->Levels;
    const int level = controller->currentLevel;
    // Levels are numbered from 1, so level 3 reads records[2]. A number outside the list gives no
    // record, and then no objective lines.
    const Level_Data* record = level >= 1 && level <= static_cast<int>(records.size())
                                   ? &records[static_cast<std::size_t>(level - 1)]
                                   : nullptr;
    // A loop rather than a single step, because the count may rise by more than one between
    // frames: with 1 shown and FinishCount at 3, objectives 2 and 3 are both written now. The
    // second bound stops it at the end of the list.
    while (record != nullptr && objectives_shown_ < controller->FinishCount &&
           objectives_shown_ < static_cast<int>(record->Objectives.size())) {
        const std::string& instruction =
            record->Objectives[static_cast<std::size_t>(objectives_shown_)].Instruction;
        ++objectives_shown_;
        line(world, "objective ", objectives_shown_, " of ", record->Objectives.size(), ": ",
             Quoted{instruction});
    }

    if (!controller->level_decided()) return;
    LevelPlay& play = levels_.back();
    play.last_frame = world.frame_count();
    play.coins_at_end = coins_of(world.context().prefs());
    // Only the loose status makes a loss; a decided level with whatever other status is counted as
    // won.
    if (GameManager::Instance().GameStatus == kGameStatusLoose) {
        play.outcome = LevelPlay::Outcome::Lost;
        const TextLabel* reason = controller->Game_Elements.GameOverText.get();
        // Without a reason-based loss or without the label, the reason stays as it was in the new
        // record and no label text is taken.
        if (controller->ReasonBased && reason != nullptr) play.reason = reason->text;
        line(world, "level ", play.level, " lost: ", Reason{play.reason});
    } else {
        play.outcome = LevelPlay::Outcome::Won;
        line(world, "level ", play.level, " won");
    }
    level_open_ = false;
    // An index is kept, not a pointer, since it stays right when `levels_` grows.
    decided_now_ = levels_.size() - 1;
}

void RunAccount::note_counters(const World& world) {
    const PreferenceStore& prefs = world.context().prefs();
    for (std::size_t i = 0; i < kCounterCount; ++i) {
        const int now = prefs.get_int(kCounterKeys[i], kAbsent);
        // An absent key reads as kAbsent both times, so a counter that was never stored stays
        // silent.
        if (now == counters_[i]) continue;
        line(world, "counter ", Quoted{kCounterKeys[i]}, " ", CounterValue{counters_[i]}, " -> ",
             CounterValue{now});
        counters_[i] = now;
    }
}

// Compares once a frame, so several payments within one frame appear as their sum: 100, then +30
// and +20, gives "100 -> 150 (+50)".
void RunAccount::note_coins(const World& world) {
    const int now = coins_of(world.context().prefs());
    if (now == coins_) return;
    line(world, "coins ", coins_, " -> ", now, " (", Signed{now - coins_}, ")");
    coins_ = now;
}

void RunAccount::note_saves(const World& world, const std::vector<WatchedFileStore::Write>& saves) {
    for (const WatchedFileStore::Write& write : saves) {
        // A failed write gets its own line and the loop goes on, so later writes of the same frame
        // are still told.
        if (!write.ok) {
            line(world, "save failed: ", write.error);
            continue;
        }
        // The numbers come from the progress in memory now, not from the write, so two writes in
        // one frame show the same ones.
        if (const SaveData* progress = SaveData::Instance.get()) {
            line(world, "save written: Level ", progress->Level, ", Coins ", progress->Coins);
        } else {
            line(world, "save written");
        }
    }
}

void RunAccount::write_line(const World& world, const std::string& text) {
    out_ << "frame " << world.frame_count() << " (" << seconds_text(world.time()) << " s): " << text << "\n";
}

// Writes straight to the stream without asking `quiet_`, so a quiet account gives its summary too.
void RunAccount::print_summary(const World& world) {
    // A level still being played is brought up to the present frame and coins first; otherwise its
    // entry would show the values from its start.
    if (level_open_) {
        levels_.back().last_frame = world.frame_count();
        levels_.back().coins_at_end = coins_of(world.context().prefs());
    }
    out_ << "Summary of the run\n";
    int won = 0;
    int lost = 0;
    for (const LevelPlay& play : levels_) {
        // Both ends count: a level first seen in frame 100 and decided in frame 159 took 60
        // frames, and one decided at once took 1.
        const std::uint64_t frames = play.last_frame - play.first_frame + 1;
        out_ << "level " << play.level << " (" << concat(Hero{play.hero}) << "): ";
        switch (play.outcome) {
            case LevelPlay::Outcome::Won:
                ++won;
                out_ << "won in " << frames << " frames";
                break;
            case LevelPlay::Outcome::Lost:
                ++lost;
                out_ << "lost in " << frames << " frames (" << concat(Reason{play.reason}) << ")";
                break;
            case LevelPlay::Outcome::Unfinished:
                out_ << "not finished after " << frames << " frames";
                break;
        }
        // `concat` turns the piece into text first, as the stream has no operator for these
        // wrapper types.
        out_ << ", coins " << concat(Signed{play.coins_at_end - play.coins_at_start}) << "\n";
    }
    if (levels_.empty()) out_ << "no level played\n";
    // Read afresh rather than from `coins_`, so a change since the last `after_frame` is included.
    const int coins = coins_of(world.context().prefs());
    out_ << "run: " << world.frame_count() << " frames (" << seconds_text(world.time())
         << " s of game time), " << won << " won, " << lost << " lost; coins " << coins_at_run_start_
         << " -> " << coins << "\n";
    if (const SaveData* progress = SaveData::Instance.get())
        out_ << "saved progress: Level " << progress->Level << ", Coins " << progress->Coins << "\n";
}

}  // namespace hero_city
