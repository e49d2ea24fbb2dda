// The game in a window: the headless game's run, stepped by real frame time and drawn each frame.
#pragma once
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "app/headless_game.h"

namespace hero_city {

struct DesktopGameOptions {
    HeadlessGameOptions game;  ///< the run itself; its screen size is the window's
    int width = 1280;          ///< window pixels, with `window_size_given`
    int height = 720;
    /// The size above was asked for on the command line; otherwise the window opens at the size the
    /// player left it at.
    bool window_size_given = false;
    /// The game's frame bound was asked for on the command line; otherwise a player at the keys plays
    /// for as long as he likes.
    bool max_frames_given = false;
    bool fullscreen = false;              ///< this run fills the screen, whatever the player left it at
    std::string screenshot_path;          ///< empty: none
    std::uint64_t screenshot_frames = 0;  ///< the screenshot is taken after this many frames
    /// Called before the events of each frame are taken, with the number of frames run so far: a test
    /// pushes the events a player would make and looks at the game. None in a real run.
    std::function<void(HeadlessGame& game, std::uint64_t frame)> before_events;
};

/// A run in a window until the player closes it or the game ends; then the headless game's exit code.
/// The save file and the preference file are written as a headless run writes them, whichever way the
/// run ends. A run with a driver (the bot, a replay) or a screenshot steps at the headless game's
/// fixed step, so it plays as it would headless; the player's keys then drive nothing.
/// A build without the window, or a machine with no display, says so on `err` and returns 2 with no run.
int run_desktop_game(DesktopGameOptions options, std::ostream& out, std::ostream& err);

}  // namespace hero_city
