// The game in a window: the headless game's run, stepped by real frame time and drawn each frame.
#pragma once
#include <cstdint>
#include <ostream>
#include <string>

#include "app/headless_game.h"

namespace hero_city {

struct DesktopGameOptions {
    HeadlessGameOptions game;  ///< the run itself; its screen size is the window's
    int width = 1280;          ///< window pixels
    int height = 720;
    std::string screenshot_path;          ///< empty: none
    std::uint64_t screenshot_frames = 0;  ///< the screenshot is taken after this many frames
};

/// A run in a window until the player closes it or the game ends; then the headless game's exit code.
/// A build without the window, or a machine with no display, says so on `err` and returns 2 with no run.
int run_desktop_game(DesktopGameOptions options, std::ostream& out, std::ostream& err);

}  // namespace hero_city
