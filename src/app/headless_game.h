// The whole game with no window: from the splash (or straight in a level) at a fixed 1/60 s step, on
// the real services of a data folder, driven by a bot, a replay or nobody, with a printed account.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "app/command_line.h"
#include "app/frame_input.h"
#include "platform/audio/audio_output.h"

namespace hero_city {

class World;
class WidgetInput;

struct HeadlessGameOptions {
    std::string data_folder;  ///< where the save file and the preferences live; must exist
    std::uint64_t seed = 1;   ///< the seed of the run's one random source
    /// 0: the run starts at "SplashScreen"; 1 to 12: the game state is set as the menus would set it
    /// (the level, the hero the level needs) and the run starts in "GamePlay".
    int start_level = 0;
    std::uint64_t max_frames = kDefaultMaxFrames;
    /// false: the run goes on after the level of `start_level` is decided and after the last level is
    /// won, so a player in a window sees the panels and plays on from them until he quits.
    bool ends_when_decided = true;
    bool quiet = false;       ///< print only the summary
    std::string record_path;  ///< empty: the input is not recorded
    /// Where a window will write its screenshot; refused, like the recording path, when it names a
    /// file that holds the progress. Empty: none.
    std::string screenshot_path;
    /// Makes each frame's input; none: nobody touches anything.
    std::unique_ptr<InputDriver> driver;
    /// The screen the device reports, pixels; 0: the device's own (a window gives its size).
    int screen_width = 0;
    int screen_height = 0;
    /// Registers the scenes the run may load; none: the game's own.
    std::function<void(World&)> register_scenes;
    /// Where the run's sounds go (a speaker); none: nowhere.
    std::unique_ptr<AudioOutput> audio;
};

/// One headless run. It runs until `max_frames` frames have run, the game quits, or (with
/// `ends_when_decided`) the level started in with `start_level` is decided or the last playable level is won.
/// It prints the account to `out` (each frame's news, then the summary) and problems to `err`. Its process
/// context is the current one from construction to `finish`. Main thread only.
class HeadlessGame {
public:
    /// Boots the services, the world and the ad network and asks for the first scene. A recording
    /// path or a screenshot path that names the save file, the preference file or a kept copy of either
    /// (writing there would lose the progress) refuses the run: not `ready`, and no frame runs.
    HeadlessGame(HeadlessGameOptions options, std::ostream& out, std::ostream& err);
    /// Finishes the run if `finish` was not called.
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    bool ready() const { return world_ != nullptr; }
    /// Runs the next frame: the driver's input applied (and recorded), one step, the account. False,
    /// running nothing, once the run is over.
    bool run_frame() { return run_frame(kFixedFrameSeconds); }
    /// The same with a frame of `frame_seconds` real seconds, as a window measures it.
    bool run_frame(double frame_seconds);
    /// Prints the summary, tears the world down and writes the recording; later calls only return the
    /// same code. 0; 1 when the progress or the recording could not be stored; 2 when not `ready`.
    int finish();

    /// The run's world; only while `ready` and not finished.
    World& world() { return *world_; }
    /// Where a window hands the buttons its player clicked; delivered at the next input step.
    WidgetInput& widget_input();
    /// The screen the device reports from now on, pixels (a window that was resized); a size of 0 or
    /// less changes nothing.
    void set_screen(int width, int height);
    /// The step of a headless run, seconds.
    static constexpr double kFixedFrameSeconds = 1.0 / 60.0;

private:
    struct Parts;
    HeadlessGameOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<Parts> parts_;
    World* world_ = nullptr;
    std::uint64_t frames_run_ = 0;
    bool over_ = false;
    bool finished_ = false;
    int exit_code_ = 0;
};

/// A whole run: `HeadlessGame` until it is over, then its exit code.
int run_headless_game(HeadlessGameOptions options, std::ostream& out, std::ostream& err);

}  // namespace hero_city
