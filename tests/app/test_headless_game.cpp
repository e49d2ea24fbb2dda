// The headless game on a real data folder: the account of a scripted run, a level started straight
// in, a recording replayed to the same account and files, and a recording path that would lose the
// progress.
#include "app/headless_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <list>
#include <sstream>
#include <string>
#include <vector>

#include "app/input_recording.h"
#include "app/replay_driver.h"
#include "kits/input/touch_button.h"
#include "kits/input/touch_stick.h"
#include "platform/core/world.h"
#include "platform/headless/recording_audio_output.h"
#include "platform/kits/player_actions.h"
#include "platform/services/device.h"
#include "platform/services/preference_store.h"
#include "platform/ui/button.h"
#include "support/normal_run_scenes.h"
#include "support/temporary_folder.h"

namespace hero_city {
namespace {

namespace fs = std::filesystem;

/// A coin bonus as a mission pays it: 400 coins and one counted event.
class CoinBonus final : public Component {
public:
    // A key that is not there yet counts as 0, so the first payment stores Coins 400 and Counts 1,
    // and a second one would store 800 and 2.
    void Pay() {
        prefs().set_int("Coins", prefs().get_int("Coins", 0) + 400);
        prefs().set_int("Counts", prefs().get_int("Counts", 0) + 1);
    }
    void Quit() { world().context().device().quit(); }
    template <class V>
    void visit_fields(V&) {}
};

/// "SplashScreen" holding "Canvas" with "Coin Button" (pays the bonus) and "Quit Button".
void register_coin_scene(World& world) {
    // The run enters this scene on its own when no start level is set, as the account of frame 1
    // shows. Children are addressed through their parent, which gives the paths "Canvas/Coin
    // Button" and "Canvas/Quit Button" used for the clicks.
    world.register_scene("SplashScreen", [](SceneBuilder& b) {
        SceneObject& canvas = b.object("Canvas");
        // Both buttons are bound to this one component. It sits on the canvas, their parent, so it
        // belongs to the same scene as the buttons that call it.
        auto& bonus = canvas.add_component<CoinBonus>();
        b.object("Coin Button", &canvas).add_component<Button>().onClick = {
            ButtonAction::bind(bonus, &CoinBonus::Pay)};
        b.object("Quit Button", &canvas).add_component<Button>().onClick = {
            ButtonAction::bind(bonus, &CoinBonus::Quit)};
    });
}

/// Clicks `path` in driver frame `frame` (from 0), and holds Fire in `fire_frame`.
struct Click {
    std::uint64_t frame;
    std::string path;
};
class ClickAtFrames final : public InputDriver {
public:
    explicit ClickAtFrames(std::vector<Click> clicks) : clicks_(std::move(clicks)) {}
    // Clicks listed for the same frame go out together in list order; a frame that is not listed
    // gives an empty input. Nothing is used up, so the answer depends on the frame number alone.
    FrameInput next_frame(const World&, std::uint64_t frame) override {
        FrameInput input;
        for (const Click& c : clicks_)
            if (c.frame == frame) input.clicks.push_back(c.path);
        return input;
    }

private:
    std::vector<Click> clicks_;
};

/// Plays the normal run's menus as a player would: on each scene, after it has been up for a few
/// frames, the button that leads on; in the level, walks forward with Fire held and turns.
class MenuPlayer final : public InputDriver {
public:
    // The choice depends on the scene's name and on how many frames it has been up, not on the
    // overall frame number. The player thus keeps in step however long a scene takes to load.
    FrameInput next_frame(const World& world, std::uint64_t /*frame*/) override {
        FrameInput input;
        // scene_ starts empty, so the first named scene counts as a change too. The counter is
        // raised right after the reset, which makes the first frame of a scene number 1.
        if (world.scene_name() != scene_) {
            scene_ = world.scene_name();
            frames_in_scene_ = 0;
        }
        ++frames_in_scene_;
        // The test is for exactly 10, so a menu gets its click once per visit and a click without
        // effect is not repeated. In the level, frame 10 falls through and sends an empty input.
        if (frames_in_scene_ != 10) {
            if (scene_ == "GamePlay") {
                // Fire is held in bursts: frames 1 to 29 apart from frame 10, then 90 to 119, 180
                // to 209 and so on, with 60 frames of rest between them.
                input.held[static_cast<std::size_t>(Action::Fire)] = frames_in_scene_ % 90 < 30;
                input.move = {0.0f, 1.0f};
                // The turn comes as a single push in frames 7, 14, 21 and so on, so the recording
                // has to keep a value that changes from frame to frame.
                input.turn = {frames_in_scene_ % 7 == 0 ? 1.5f : 0.0f, 0.0f};
            }
            return input;
        }
        if (scene_ == "MainMenu") input.clicks = {"Main Menu Canvas/Play Button"};
        if (scene_ == "LevelSelection") input.clicks = {"Level Selection Canvas/Level Card 1/Level Button 1"};
        // The second path leads nowhere on purpose. It puts a skipped click into the account,
        // which the replay then has to reproduce as well.
        if (scene_ == "PlayerSelection")
            input.clicks = {"Hero Selection Canvas/Play Button", "Hero Selection Canvas/No Such Button"};
        return input;
    }

private:
    std::string scene_;
    int frames_in_scene_ = 0;
};

class HeadlessGameTest : public ::testing::Test {
protected:
    /// Another data folder, removed with the test.
    std::string make_folder() { return more_folders_.emplace_back("game").path(); }

    struct Run {
        int exit_code = -1;
        std::string out;
        std::string err;
    };
    // The options own the driver and the audio output through unique pointers, so they are moved
    // in and serve for one run. A second run needs options of its own.
    static Run run(HeadlessGameOptions options) {
        std::ostringstream out;
        std::ostringstream err;
        const int code = run_headless_game(std::move(options), out, err);
        return Run{code, out.str(), err.str()};
    }
    // A missing file reads as an empty string, so two missing files compare equal. The replay test
    // therefore checks existence next to the contents.
    static std::string contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // This has to stay above folder_, which refers to a path inside it: members are initialised in
    // the order of their declaration.
    TemporaryFolder temporary_{"game"};
    const std::string& folder_ = temporary_.path();
    // A list leaves its elements where they are when it grows, so folders made earlier are not
    // moved by later calls of make_folder.
    std::list<TemporaryFolder> more_folders_;
};

TEST_F(HeadlessGameTest, TheAccountSaysEachClickCoinCounterAndTheQuitWithItsFrame) {
    HeadlessGameOptions options;
    options.data_folder = folder_;
    options.register_scenes = register_coin_scene;
    // Input of driver frame f is applied before world frame f + 1.
    options.driver = std::make_unique<ClickAtFrames>(std::vector<Click>{{9, "Canvas/Coin Button"},
                                                                        {9, "Canvas/Missing"},
                                                                        {19, "Canvas/Quit Button"},
                                                                        {30, "Canvas/Coin Button"}});

    // No frame limit is set, so it is the quit that ends this run.
    const Run r = run(std::move(options));

    EXPECT_EQ(r.exit_code, 0) << r.err;
    // The quit click of driver frame 19 takes effect in frame 20, so the click meant for driver
    // frame 30 is not reached and the coins stay at 400. A click that finds its button gets no
    // line of its own; its effects do. At 60 frames a second, frame 10 is 0.17 s.
    EXPECT_EQ(r.out,
              "frame 1 (0.02 s): scene \"SplashScreen\"\n"
              "frame 10 (0.17 s): click on \"Canvas/Missing\" skipped: no button there\n"
              "frame 10 (0.17 s): counter \"Counts\" none -> 1\n"
              "frame 10 (0.17 s): coins 0 -> 400 (+400)\n"
              "Summary of the run\n"
              "no level played\n"
              "run: 20 frames (0.33 s of game time), 0 won, 0 lost; coins 0 -> 400\n");

    // The coins stay for the next run, whose account starts from them.
    HeadlessGameOptions again;
    again.data_folder = folder_;
    again.register_scenes = register_coin_scene;
    again.max_frames = 3;
    // The quiet option drops the lines about single frames and leaves the summary. The 3 frames
    // come from max_frames, as this run has no driver to quit it.
    again.quiet = true;
    EXPECT_EQ(run(std::move(again)).out,
              "Summary of the run\n"
              "no level played\n"
              "run: 3 frames (0.05 s of game time), 0 won, 0 lost; coins 400 -> 400\n");
}

TEST_F(HeadlessGameTest, TheDeviceReportsTheWindowsScreenAndFollowsItsResizes) {
    HeadlessGameOptions options;
    options.data_folder = folder_;
    options.register_scenes = register_coin_scene;
    options.screen_width = 800;
    options.screen_height = 600;
    std::ostringstream out;
    std::ostringstream err;
    // The game is stepped by hand here so that the window can be resized between frames. It writes
    // to both streams until finish(), so they are declared before it and outlive it.
    HeadlessGame game(std::move(options), out, err);
    ASSERT_TRUE(game.ready()) << err.str();
    const Device& device = game.world().context().device();
    // The reported size should follow a resize only if both sides are positive. {640, -1} is
    // dropped as a whole: the width stays 1024 and does not become 640.
    const struct {
        int width;
        int height;
        int reported_width;
        int reported_height;
    } resizes[] = {
        {1024, 768, 1024, 768},
        {0, 500, 1024, 768},  // a minimised window has no size: the last one stays
        {640, -1, 1024, 768},
        {1280, 720, 1280, 720},
    };
    EXPECT_EQ(device.screen_width(), 800);
    EXPECT_EQ(device.screen_height(), 600);
    for (const auto& r : resizes) {
        SCOPED_TRACE(std::to_string(r.width) + "x" + std::to_string(r.height));
        // The size is set before the frame and read after it, so the test asks that a resize be
        // visible by the end of the next frame, not at once.
        game.set_screen(r.width, r.height);
        ASSERT_TRUE(game.run_frame(1.0 / 30.0));
        EXPECT_EQ(device.screen_width(), r.reported_width);
        EXPECT_EQ(device.screen_height(), r.reported_height);
    }
    EXPECT_EQ(game.finish(), 0) << err.str();
}

TEST_F(HeadlessGameTest, TheRunsSoundsGoToTheOutputItIsGiven) {
    HeadlessGameOptions options;
    options.data_folder = folder_;
    auto speaker = std::make_unique<RecordingAudioOutput>();
    // The reference is taken before the pointer is moved away. Moving a unique_ptr hands over
    // ownership and leaves the object in place, so the reference stays good while its new owner
    // keeps the object.
    const RecordingAudioOutput& heard = *speaker;
    options.audio = std::move(speaker);
    std::ostringstream out;
    std::ostringstream err;
    HeadlessGame game(std::move(options), out, err);
    ASSERT_TRUE(game.ready()) << err.str();
    ASSERT_TRUE(game.run_frame());
    EXPECT_EQ(heard.count(AudioEventKind::Play, "Hero City Theme"), 1) << "the splash starts the run's music";
    EXPECT_EQ(game.finish(), 0) << err.str();
}

TEST_F(HeadlessGameTest, ALevelStartedStraightInWithItsHeroEndsWhenItIsDecided) {
    HeadlessGameOptions options;
    options.data_folder = folder_;
    options.register_scenes = register_normal_run_scenes;
    // With a start level the run skips the splash and the menus, so GamePlay is the first scene in
    // the account. Neither a driver nor a frame limit is given: the lost level itself has to end
    // the run.
    options.start_level = 1;

    const Run r = run(std::move(options));

    // The countdown's first tick runs in frame 1 and takes the 20 seconds to 19; the tick 19 seconds
    // later (frame 1 + 19 × 60) takes them to 0, and the level is lost with reason 0.
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out,
              "frame 1 (0.02 s): scene \"GamePlay\"\n"
              "frame 1 (0.02 s): level 1 started with hero 1 \"Iron Man\"\n"
              "frame 1 (0.02 s): objective 1 of 2: \"Reach the bank\"\n"
              "frame 1 (0.02 s): save written: Level 1, Coins 0\n"
              "frame 1141 (19.02 s): level 1 lost: \"Time is up !\"\n"
              "Summary of the run\n"
              "level 1 (hero 1 \"Iron Man\"): lost in 1141 frames (\"Time is up !\"), coins +0\n"
              "run: 1141 frames (19.02 s of game time), 0 won, 1 lost; coins 0 -> 0\n"
              "saved progress: Level 1, Coins 0\n");
}

TEST_F(HeadlessGameTest, ARunThatDoesNotEndWhenDecidedGoesOnPastTheLevelsEnd) {
    HeadlessGameOptions options;
    options.data_folder = folder_;
    options.register_scenes = register_normal_run_scenes;
    options.start_level = 1;
    // Now max_frames sets the end. It is 1200, 59 frames past the loss in frame 1141, and the
    // summary must still count that loss once.
    options.ends_when_decided = false;
    options.max_frames = 1200;

    const Run r = run(std::move(options));

    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("frame 1141 (19.02 s): level 1 lost: \"Time is up !\"\n"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("run: 1200 frames (20.00 s of game time), 0 won, 1 lost; coins 0 -> 0\n"),
              std::string::npos)
        << r.out;
}

/// "SplashScreen" holding "Canvas" with the touch button "Jump Button" and the move stick "Move Stick".
void register_touch_scene(World& world) {
    // The jump object carries both a plain button and a touch button but no stick, while the stick
    // object has no button. The recording relies on this when it slides on "Jump Button" and must
    // be turned down.
    world.register_scene("SplashScreen", [](SceneBuilder& b) {
        SceneObject& canvas = b.object("Canvas");
        SceneObject& jump = b.object("Jump Button", &canvas);
        jump.add_component<Button>();
        jump.add_component<TouchButton>().action = Action::Jump;
        b.object("Move Stick", &canvas).add_component<TouchStick>();
    });
}

TEST_F(HeadlessGameTest, ARecordingsTouchesReachTheControlsTheirPathsNameAndOneOnNothingIsSaid) {
    // The number that opens a line is the driver frame, and the touches after it belong to that
    // frame. Frame 8 has three that find nothing: a path without an object, a slide on a button,
    // and an ad to close when none is shown.
    const Result<InputRecording> recording = InputRecording::parse(
        "hero-city input recording 2\nseed 1\nstart splash\nframes 12\n"
        "2 press \"Canvas/Jump Button\" stick \"Canvas/Move Stick\" 0 0.5\n"
        "4 slide \"Canvas/Move Stick\" 0 2\n"
        "6 release \"Canvas/Jump Button\" lift \"Canvas/Move Stick\"\n"
        "8 press \"Canvas/Gone\" slide \"Canvas/Jump Button\" 0 1 close-ad\n"
        "end\n");
    ASSERT_TRUE(recording.ok()) << recording.error();
    HeadlessGameOptions options;
    options.data_folder = folder_;
    options.register_scenes = register_touch_scene;
    options.max_frames = recording.value().frames;
    options.driver = std::make_unique<ReplayDriver>(recording.value());
    std::ostringstream out;
    std::ostringstream err;
    HeadlessGame game(std::move(options), out, err);
    ASSERT_TRUE(game.ready()) << err.str();
    // After the frame whose input was driver frame f: Jump held, and the move stick's push forward.
    const struct {
        bool jump;
        // A push of 0.5 less the dead zone of 0.15, spread over the remaining 0.85, gives 0.35 /
        // 0.85, about 0.41. The slide to 2 is first cut to 1, and (1 - 0.15) / 0.85 gives exactly
        // the full push.
        float forward;
    } after[] = {
        {false, 0.0f},         {false, 0.0f}, {true, 0.35f / 0.85f},  // the default dead zone of 0.15
        {true, 0.35f / 0.85f}, {true, 1.0f},                          // past the rim, the knob stays on it
        {true, 1.0f},          {false, 0.0f}, {false, 0.0f},         {false, 0.0f}};
    // The table has nine rows, so nine of the recording's 12 frames run. That is just enough to
    // include driver frame 8 with the touches that are skipped.
    for (std::size_t f = 0; f < std::size(after); ++f) {
        SCOPED_TRACE(f);
        ASSERT_TRUE(game.run_frame());
        const PlayerActions& actions = *PlayerActions::of(game.world());
        EXPECT_EQ(actions.held(Action::Jump), after[f].jump);
        // The push comes out of a division, so it gets a small tolerance. Sideways the stick is
        // not moved at all, and that value can be compared exactly.
        EXPECT_NEAR(actions.move().y, after[f].forward, 1e-5f);
        EXPECT_EQ(actions.move().x, 0.0f);
    }
    EXPECT_EQ(game.finish(), 0) << err.str();
    // Touches that reach their control leave no line. The three that fail in driver frame 8 are
    // reported in frame 9, in the order in which the recording lists them.
    EXPECT_EQ(out.str(),
              "frame 1 (0.02 s): scene \"SplashScreen\"\n"
              "frame 9 (0.15 s): touch on \"Canvas/Gone\" skipped: no touch button there\n"
              "frame 9 (0.15 s): touch on \"Canvas/Jump Button\" skipped: no touch stick there\n"
              "frame 9 (0.15 s): ad close skipped: no full-screen ad on screen\n"
              "Summary of the run\n"
              "no level played\n"
              "run: 9 frames (0.15 s of game time), 0 won, 0 lost; coins 0 -> 0\n");
}

TEST_F(HeadlessGameTest, ARecordedRunReplayedOnAFreshFolderGivesTheSameAccountAndFiles) {
    // The recording lies outside both data folders, so it cannot affect the comparison of their
    // files.
    const std::string recording_path = folder_ + "/menus.txt";
    const std::string first_folder = make_folder();
    HeadlessGameOptions first;
    first.data_folder = first_folder;
    first.register_scenes = register_normal_run_scenes;
    first.seed = 77;
    // 1800 frames are 30 seconds, enough for the three menus and the 20-second countdown. The
    // recording must hold the full 1800, so losing the level does not cut short a run that came
    // through the menus.
    first.max_frames = 1800;
    first.record_path = recording_path;
    first.driver = std::make_unique<MenuPlayer>();
    const Run recorded = run(std::move(first));
    ASSERT_EQ(recorded.exit_code, 0) << recorded.err;
    // The run went through the menus into the level and lost it to the countdown.
    for (const char* line :
         {"scene \"MainMenu\"", "scene \"LevelSelection\"", "scene \"PlayerSelection\"", "scene \"GamePlay\"",
          "click on \"Hero Selection Canvas/No Such Button\" skipped: no button there",
          "level 1 started with hero 1 \"Iron Man\"", "level 1 lost: \"Time is up !\"", "ad shown: "})
        EXPECT_NE(recorded.out.find(line), std::string::npos) << line << "\n" << recorded.out;

    // The recording is read back from disk, and the second run takes its seed and length from it.
    // A value lost on the way to the file would thus also upset the replay.
    const Result<InputRecording> recording = InputRecording::load(recording_path);
    ASSERT_TRUE(recording.ok()) << recording.error();
    EXPECT_EQ(recording.value().seed, 77u);
    EXPECT_EQ(recording.value().start_level, 0);
    EXPECT_EQ(recording.value().frames, 1800u);

    const std::string second_folder = make_folder();
    HeadlessGameOptions second;
    second.data_folder = second_folder;
    second.register_scenes = register_normal_run_scenes;
    second.seed = recording.value().seed;
    second.max_frames = recording.value().frames;
    second.driver = std::make_unique<ReplayDriver>(recording.value());
    const Run replayed = run(std::move(second));

    EXPECT_EQ(replayed.exit_code, 0) << replayed.err;
    // The whole account is compared, so an event that comes one frame early or late is enough to
    // fail, even if the run ends the same way.
    EXPECT_EQ(replayed.out, recorded.out);
    // Without this check two missing save files would both read as empty and pass the comparison.
    ASSERT_TRUE(fs::exists(first_folder + "/SavedGame.json"));
    EXPECT_EQ(contents(second_folder + "/SavedGame.json"), contents(first_folder + "/SavedGame.json"));
    // Nothing in these scenes changes a preference, so neither run needs to write the file.
    EXPECT_EQ(fs::exists(second_folder + "/Preferences.json"),
              fs::exists(first_folder + "/Preferences.json"));
    EXPECT_EQ(contents(second_folder + "/Preferences.json"), contents(first_folder + "/Preferences.json"));
}

TEST_F(HeadlessGameTest, ARunWhoseProgressCannotBeStoredSaysSoAndExitsWithOne) {
    // A folder where the save file should be cannot be read or replaced, even by root.
    fs::create_directory(folder_ + "/SavedGame.json");
    HeadlessGameOptions options;
    options.data_folder = folder_;
    options.register_scenes = register_normal_run_scenes;
    options.start_level = 1;
    options.max_frames = 2;

    const Run r = run(std::move(options));

    EXPECT_EQ(r.exit_code, 1);
    // rfind with position 0 tries the start of the text alone, so this asks that the message begin
    // with these words and leaves the reason after them open.
    EXPECT_EQ(r.err.rfind("hero-city: progress is kept in memory only: ", 0), 0u) << r.err;
    EXPECT_EQ(r.out.find("save written"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("level 1 (hero 1 \"Iron Man\"): not finished after 2 frames, coins +0\n"),
              std::string::npos)
        << r.out;
    EXPECT_TRUE(fs::is_directory(folder_ + "/SavedGame.json")) << "left as it was";
}

TEST_F(HeadlessGameTest, ARecordingOrScreenshotIsNeverWrittenOverTheProgressNorOverWhatIsNoFile) {
    HeadlessGameOptions setup;
    setup.data_folder = folder_;
    setup.register_scenes = register_normal_run_scenes;
    setup.start_level = 1;
    setup.max_frames = 2;
    // A run of two frames is enough to leave a real save behind, because the save is written in
    // the first frame of a level started this way.
    ASSERT_EQ(run(std::move(setup)).exit_code, 0);
    const std::string save = contents(folder_ + "/SavedGame.json");
    // An empty text here would also match a file that had been deleted, and the later comparisons
    // would prove nothing.
    ASSERT_FALSE(save.empty());
    fs::create_directory(folder_ + "/a folder");
    fs::create_symlink(folder_ + "/SavedGame.json", folder_ + "/a link");

    const struct {
        std::string flag;
        // A pointer to the member lets the same refusals run for both options, with the flag's
        // name kept beside it for the expected message.
        std::string HeadlessGameOptions::*path;
    } writers[] = {{"--record", &HeadlessGameOptions::record_path},
                   {"--screenshot", &HeadlessGameOptions::screenshot_path}};
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.flag);
        // The "/./" spelling shows that a path is matched by the place it leads to and not by its
        // letters. The link leads to the save file but is refused for being a link, hence the
        // other message.
        const struct {
            std::string target;
            const char* why;
        } refusals[] = {
            {folder_ + "/SavedGame.json",
             " names a file that holds the player's progress; give another file\n"},
            {folder_ + "/./SavedGame.json.bad",
             " names a file that holds the player's progress; give another file\n"},
            {folder_ + "/Preferences.json",
             " names a file that holds the player's progress; give another file\n"},
            {folder_ + "/Preferences.json.bad",
             " names a file that holds the player's progress; give another file\n"},
            {folder_ + "/a folder", " is there and is no regular file; give another file\n"},
            {folder_ + "/a link", " is there and is no regular file; give another file\n"},
        };
        for (const auto& refusal : refusals) {
            SCOPED_TRACE(refusal.target);
            HeadlessGameOptions options;
            options.data_folder = folder_;
            options.register_scenes = register_normal_run_scenes;
            // Member access binds tighter than `.*`, so this reads as options.*(writer.path) and
            // sets whichever of the two options is being tried.
            options.*writer.path = refusal.target;
            const Run r = run(std::move(options));
            // A refused path gives 2, which sets it apart from the 1 of a run whose progress could
            // not be stored. The output is empty because the refusal comes before the first frame.
            EXPECT_EQ(r.exit_code, 2);
            EXPECT_EQ(r.err, "hero-city: " + writer.flag + " " + refusal.target + refusal.why);
            EXPECT_TRUE(r.out.empty()) << "no frame ran";
            EXPECT_EQ(contents(folder_ + "/SavedGame.json"), save);
        }
    }
    // The link must still be a link: a writer that replaced it by a new file would leave the save
    // untouched and pass the other check.
    EXPECT_TRUE(fs::is_symlink(folder_ + "/a link"));
    EXPECT_EQ(contents(folder_ + "/SavedGame.json"), save);
}

}  // namespace
}  // namespace hero_city
