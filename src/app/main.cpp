// hero-city: command line, data folder, and the run.
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/ads_demo.h"
#include "app/autoplay_bot.h"
#include "app/command_line.h"
#include "app/desktop_game.h"
#include "app/headless_boot.h"
#include "app/headless_game.h"
#include "app/input_recording.h"
#include "app/level_list.h"
#include "app/quoted_text.h"
#include "app/replay_driver.h"

namespace {

// Exit status when a run cannot start because the data folder cannot be prepared or the recording
// does not load; a command line that yields no command returns the parser's own code instead.
constexpr int kBadCommandLine = 2;

}  // namespace

int main(int argc, char** argv) {
    using hero_city::CommandLine;
    const hero_city::CommandLineParse parse = hero_city::parse_command_line(argc, argv);
    std::cout << parse.out;
    std::cerr << parse.error;
    // Both texts are already printed by now, so whatever the parser had to say is seen even when
    // there is no command to carry out.
    if (!parse.command) return parse.exit_code;
    const CommandLine& command = *parse.command;

    // Leaves before the data folder is prepared, so a folder that cannot be used does not stop
    // this mode.
    if (command.mode == CommandLine::Mode::AdsDemo) return hero_city::run_ads_demo(std::cout);

    // std::getenv gives a null pointer for a variable that is not set, and both results are handed
    // on unchecked.
    const auto folder =
        hero_city::prepare_data_folder(command.data_dir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!folder.ok()) {
        std::cerr << "hero-city: " << folder.error() << "\n";
        return kBadCommandLine;
    }
    switch (command.mode) {
        case CommandLine::Mode::ListLevels:
            return hero_city::print_level_list(folder.value(), std::cout);
        case CommandLine::Mode::CheckSave:
            return hero_city::run_headless(hero_city::HeadlessOptions{folder.value(), command.seed},
                                           std::cout);
        // AdsDemo has returned before the folder was prepared, so of these two only Game gets past
        // the switch to the set-up below.
        case CommandLine::Mode::AdsDemo:
        case CommandLine::Mode::Game:
            break;
    }

    hero_city::HeadlessGameOptions options;
    options.data_folder = folder.value();
    options.seed = command.seed;
    options.start_level = command.level;
    options.max_frames = command.max_frames;
    options.quiet = command.quiet;
    options.record_path = command.record_path;
    // A replay takes precedence over autoplay: with both asked for, no bot is made and the
    // recording supplies the input.
    if (!command.replay_path.empty()) {
        hero_city::Result<hero_city::InputRecording> recording =
            hero_city::InputRecording::load(command.replay_path);
        if (!recording.ok()) {
            std::cerr << "hero-city: " << recording.error() << "\n";
            return kBadCommandLine;
        }
        for (const std::string& skipped : recording.value().skipped_lines())
            std::cerr << "hero-city: recording " << hero_city::quoted(command.replay_path) << ": " << skipped
                      << ": skipped, so the replay may part from the recorded run\n";
        // The recording says how its run began and how long it went; a shorter bound still holds.
        options.seed = recording.value().seed;
        options.start_level = recording.value().start_level;
        // With no bound given, the recording's length replaces the preset one even if it is
        // longer. With a bound of 500 and a recording of 800 frames the run stops at 500; with 800
        // and 500 it also stops at 500.
        if (!command.max_frames_given || recording.value().frames < options.max_frames)
            options.max_frames = recording.value().frames;
        // The move comes last because the seed, start level and frame count are read from the
        // recording above.
        options.driver = std::make_unique<hero_city::ReplayDriver>(std::move(recording).value());
    } else if (command.autoplay) {
        // The bot gets the same seed as the run, so one number sets both.
        options.driver = hero_city::make_autoplay_bot(options.seed);
    }
    if (command.headless) return hero_city::run_headless_game(std::move(options), std::cout, std::cerr);
    hero_city::DesktopGameOptions desktop;
    desktop.game = std::move(options);
    desktop.width = command.window_width;
    desktop.height = command.window_height;
    desktop.window_size_given = command.window_size_given;
    desktop.max_frames_given = command.max_frames_given;
    desktop.fullscreen = command.fullscreen;
    desktop.screenshot_path = command.screenshot_path;
    desktop.screenshot_frames = command.screenshot_frames;
    return hero_city::run_desktop_game(std::move(desktop), std::cout, std::cerr);
}
