// The game's command line: what a run was asked to do, or why it was refused.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace hero_city {

/// The longest run a headless game makes when --max-frames is left out: an hour of game time, enough
/// for all twelve levels, so a run that nobody drives still ends.
inline constexpr std::uint64_t kDefaultMaxFrames = std::uint64_t{60} * 60 * 60;

/// What the player asked for; every value has been checked.
struct CommandLine {
    enum class Mode {
        Game,        ///< the game from the splash (or --level): in a window, or none with --headless
        ListLevels,  ///< --list-levels
        AdsDemo,     ///< --ads-demo
        CheckSave,   ///< --check-save: boot, load the progress, print the save file and the log
    };
    Mode mode = Mode::Game;
    std::optional<std::string> data_dir;  ///< none: the XDG data folder
    std::uint64_t seed = 1;
    bool seed_given = false;
    bool autoplay = false;
    int level = 0;            ///< 0: from the splash; 1 to 12: straight in that level with its hero
    std::string record_path;  ///< empty: nothing recorded
    std::string replay_path;  ///< empty: no replay
    std::uint64_t max_frames = kDefaultMaxFrames;
    bool max_frames_given = false;
    bool quiet = false;
    bool headless = false;
    /// --windowed, pixels; without it the window opens at the size the player left it at.
    int window_width = 1280;
    int window_height = 720;
    bool window_size_given = false;
    bool fullscreen = false;      ///< --fullscreen: this run fills the screen, whatever the player left it at
    std::string screenshot_path;  ///< empty: no screenshot
    std::uint64_t screenshot_frames = 0;  ///< the screenshot is of this frame, then the run ends
};

/// A parsed command line, or what to print and the exit code when there is no run (--help: 0 with the
/// help text in `out`; a bad flag or value: 2 with the reason in `error`).
struct CommandLineParse {
    std::optional<CommandLine> command;
    int exit_code = 0;
    std::string out;
    std::string error;
};

/// A window size the game opens: from 320x240 to 7680x4320 pixels.
bool is_window_size(int width, int height);

CommandLineParse parse_command_line(int argc, const char* const* argv);

}  // namespace hero_city
