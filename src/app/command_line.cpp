// The command line through CLI11, kept to this one file since the library is a heavy header.
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <sstream>
#include <system_error>

namespace hero_city {

namespace {

// Turns the arguments into a checked command, or into a text and an exit code when there is no
// run. The flags are declared first together with their ranges and the pairs that may not meet, so
// CLI11 refuses bad combinations while it parses. What it leaves unchecked, the window size, the
// seed and empty file names, is checked by hand afterwards, and every refusal comes out in one
// form with exit code 2.
constexpr int kBadCommandLine = 2;

// Leaves `command` empty, which is how the caller knows not to run. `why` comes without the
// program's name or a line end, as both are added here.
CommandLineParse refused(std::string why) {
    CommandLineParse parse;
    parse.exit_code = kBadCommandLine;
    parse.error = "hero-city: " + std::move(why) + "\n";
    return parse;
}

/// "1280x720" into its width and height; false for anything else or a size no screen has.
bool parse_window_size(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const auto whole = [](const char* begin, const char* end, int& out) {
        // A number must fill its whole part: "1280x720x" splits at the first x, and "720x" then
        // stops short of its end and is refused. A minus sign does parse here, so the range check
        // below has to turn negative sizes away.
        const auto [stop, error] = std::from_chars(begin, end, out);
        return begin != end && error == std::errc() && stop == end;
    };
    const char* begin = text.data();
    int w = 0;
    int h = 0;
    if (!whole(begin, begin + x, w) || !whole(begin + x + 1, begin + text.size(), h)) return false;
    if (!is_window_size(w, h)) return false;
    // Written only once everything has passed, so a refused text leaves the caller's defaults as
    // they were.
    width = w;
    height = h;
    return true;
}

}  // namespace

// The bounds are inclusive and each side is checked by itself, so 320x4320 passes.
bool is_window_size(int width, int height) {
    return width >= 320 && height >= 240 && width <= 7680 && height <= 4320;
}

CommandLineParse parse_command_line(int argc, const char* const* argv) {
    CLI::App app{"Hero City: a superhero city game of twelve missions"};
    CommandLine command;
    bool headless = false;
    bool list_levels = false;
    bool ads_demo = false;
    bool check_save = false;
    std::string data_dir;
    CLI::Option* headless_flag = app.add_flag(
        "--headless", headless, "Run the game with no window at a fixed step and print what happens");
    CLI::Option* data_dir_option = app.add_option(
        "--data-dir", data_dir, "Folder of the save file and preferences (default: the XDG data folder)");
    // Read as text and converted here: CLI11's conversion takes "-1" as the largest seed and lets a
    // seed too large for 64 bits through.
    std::string seed_text;
    CLI::Option* seed =
        app.add_option("--seed", seed_text, "Seed of the one random source of the run (0 to 2^64 - 1)");
    CLI::Option* autoplay = app.add_flag("--autoplay", command.autoplay, "Let the autoplay bot play");
    // The range applies only to a typed value, so 0 is refused on the command line and keeps its
    // meaning of no level given.
    CLI::Option* level =
        app.add_option("--level", command.level, "Start straight in level N (1 to 12) with the hero it needs")
            ->check(CLI::Range(1, 12));
    CLI::Option* record =
        app.add_option("--record", command.record_path, "Write the run's input to FILE for a replay");
    CLI::Option* replay = app.add_option("--replay", command.replay_path,
                                         "Play back the input recorded in FILE (seed and start included)");
    CLI::Option* max_frames = app.add_option("--max-frames", command.max_frames,
                                             "End the run after N frames at most (default: 216000)")
                                  ->check(CLI::Range(std::uint64_t{1}, std::uint64_t{1} << 40));
    std::string windowed;
    CLI::Option* windowed_option =
        app.add_option("--windowed", windowed, "Open the window at W by H pixels (default: 1280x720)");
    CLI::Option* fullscreen =
        app.add_flag("--fullscreen", command.fullscreen,
                     "Open the window filling the screen (F11 switches back and forth)");
    fullscreen->excludes(windowed_option);
    CLI::Option* screenshot =
        app.add_option("--screenshot", command.screenshot_path,
                       "Write a PNG of the window to FILE after --frames frames, then end");
    CLI::Option* frames = app.add_option("--frames", command.screenshot_frames,
                                         "Frames to run before --screenshot is taken (1 to 1000000)")
                              ->check(CLI::Range(std::uint64_t{1}, std::uint64_t{1000000}));
    // `needs` works one way only, so both calls are required for either flag alone to be refused.
    screenshot->needs(frames);
    frames->needs(screenshot);
    // `excludes` works both ways, so one call for each pair is enough.
    for (CLI::Option* window_only : {windowed_option, fullscreen, screenshot, frames})
        headless_flag->excludes(window_only);
    CLI::Option* quiet = app.add_flag("--quiet", command.quiet, "Print only the summary of the run");
    CLI::Option* list =
        app.add_flag("--list-levels", list_levels,
                     "Print the twelve missions, their heroes and which the save has unlocked");
    CLI::Option* demo = app.add_flag(
        "--ads-demo", ads_demo, "Run a short headless world of ads on the simulated network and print it");
    CLI::Option* check = app.add_flag(
        "--check-save", check_save, "Load or create the progress, print the save file and the log, and stop");
    // A recording brings its own seed, start and input, so flags that set these would contradict
    // it. Each call returns `replay` again, so the whole chain applies to it.
    replay->excludes(seed)->excludes(level)->excludes(autoplay);
    // A new flag that only makes sense for a game belongs in the inner list, or these modes would
    // accept and ignore it. The data folder is left out because listing levels and checking the
    // save can both use it.
    for (CLI::Option* other_mode : {list, demo, check}) {
        for (CLI::Option* game_only : {headless_flag, seed, autoplay, level, record, replay, max_frames,
                                       quiet, windowed_option, fullscreen, screenshot, frames})
            other_mode->excludes(game_only);
    }
    list->excludes(demo)->excludes(check);
    demo->excludes(check)->excludes(data_dir_option);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        std::ostringstream out;
        std::ostringstream error;
        // Asking for help also arrives here as an exception, with code 0 and its text in `out`.
        // Other codes are CLI11's own and are replaced by 2.
        const int code = app.exit(e, out, error);
        if (code == 0) {
            CommandLineParse parse;
            parse.out = out.str();
            return parse;
        }
        CommandLineParse parse = refused(e.what());
        parse.error += "Run with --help for the flags.\n";
        return parse;
    }

    // The exclusions let at most one of these be set, so the order of the tests decides nothing.
    if (list_levels) {
        command.mode = CommandLine::Mode::ListLevels;
    } else if (ads_demo) {
        command.mode = CommandLine::Mode::AdsDemo;
    } else if (check_save) {
        command.mode = CommandLine::Mode::CheckSave;
    }
    command.headless = headless;
    // Counted rather than compared, since a typed 1280x720 equals the default.
    command.window_size_given = windowed_option->count() > 0;
    if (command.window_size_given) {
        if (!parse_window_size(windowed, command.window_width, command.window_height))
            return refused("--windowed: " + windowed + " is no size WxH from 320x240 to 7680x4320");
    }
    // An empty path means no screenshot further on, so a typed empty name would otherwise be
    // ignored silently.
    if (screenshot->count() > 0 && command.screenshot_path.empty())
        return refused("--screenshot needs a file name");
    if (data_dir_option->count() > 0) command.data_dir = data_dir;
    if (record->count() > 0 && command.record_path.empty()) return refused("--record needs a file name");
    if (replay->count() > 0 && command.replay_path.empty()) return refused("--replay needs a file name");
    command.seed_given = seed->count() > 0;
    if (command.seed_given) {
        const char* end = seed_text.data() + seed_text.size();
        // Into an unsigned number this refuses "-1" and reports 18446744073709551616 as out of
        // range; "12a" stops before the end and is refused too.
        const auto [stop, error] = std::from_chars(seed_text.data(), end, command.seed);
        if (seed_text.empty() || error != std::errc() || stop != end)
            return refused("--seed: Value " + seed_text +
                           " is no whole number from 0 to 18446744073709551615");
    }
    command.max_frames_given = max_frames->count() > 0;
    CommandLineParse parse;
    parse.command = std::move(command);
    return parse;
}

}  // namespace hero_city
