// What a window reads of the level being played, on the game's own gameplay scene: playing only while
// no briefing or panel with buttons is up, and the level's own pause and resume buttons pressed for
// the player.
#include "app/level_pause.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/headless_game.h"
#include "platform/core/process_context.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/widget_input.h"
#include "support/temporary_folder.h"

namespace hero_city {
namespace {

class LevelPauseTest : public ::testing::Test {
protected:
    // Options for a quiet game that starts straight in level 1 and keeps its data in the test's
    // own folder, so no saved progress from elsewhere comes in.
    HeadlessGameOptions level_one() const {
        HeadlessGameOptions options;
        options.data_folder = folder_.path();
        options.start_level = 1;
        options.quiet = true;
        return options;
    }

    /// Closes the briefings and dialogs that are up, as the player would, until the level plays or
    /// `frames` frames have run; false when it never played.
    static bool play_past_dialogs(HeadlessGame& game, int frames) {
        for (int i = 0; i < frames; ++i) {
            // Checked before anything is pressed, so a level that already plays is left as it is
            // and no frame is spent.
            if (LevelPause::level_playing(game.world())) return true;
            for (Button* button : game.world().find_objects_of_type<Button>()) {
                // Several buttons can exist at once, so both the name and whether the button can
                // be pressed right now are checked.
                if (button->object().name() == "Close Button" && button->can_be_pressed()) {
                    game.widget_input().click(*button);
                    // One press per frame: the frame that follows may take the dialog down or
                    // bring up the next one, so the buttons are looked up afresh each time round.
                    break;
                }
            }
            game.run_frame();
        }
        return false;
    }

    // The folder and the two streams belong to the fixture, while each game is a local of its
    // test. They therefore outlive the game that uses them.
    TemporaryFolder folder_{"level-pause"};
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(LevelPauseTest, ALevelPlaysOnlyOnceItsBriefingIsClosed) {
    HeadlessGame game(level_one(), out_, err_);
    // The briefing is looked for only after two frames have run.
    game.run_frame();
    game.run_frame();
    ASSERT_NE(game.world().find("Objective Dialog"), nullptr) << "the briefing opens the level";
    EXPECT_FALSE(LevelPause::level_playing(game.world())) << "its close button needs the pointer";
    // A briefing is a third state: the level is neither playing nor paused, so code that asks only
    // one of the two questions cannot infer the other.
    EXPECT_FALSE(LevelPause::paused(game.world()));
    EXPECT_TRUE(play_past_dialogs(game, 600));
}

TEST_F(LevelPauseTest, ABriefingCanBePausedToo) {
    HeadlessGame game(level_one(), out_, err_);
    game.run_frame();
    game.run_frame();
    ASSERT_NE(game.world().find("Objective Dialog"), nullptr);
    // pause needs a level that is not paused yet, not one that is playing, so it works while the
    // briefing is still up.
    ASSERT_TRUE(LevelPause::pause(game.world(), game.widget_input()));
    game.run_frame();
    EXPECT_TRUE(LevelPause::paused(game.world()));
    EXPECT_EQ(game.world().context().time_scale, 0.0f);
}

TEST_F(LevelPauseTest, PauseStopsTimeBehindThePauseMenuAndResumeLetsItRun) {
    HeadlessGame game(level_one(), out_, err_);
    ASSERT_TRUE(play_past_dialogs(game, 600));
    World& world = game.world();
    // Each call returns whether there was something to press. Resume has nothing before a pause,
    // and a second pause has nothing while the menu is up.
    EXPECT_FALSE(LevelPause::resume(world, game.widget_input())) << "nothing to resume";
    ASSERT_TRUE(LevelPause::pause(world, game.widget_input()));
    // pause only presses the button. The menu, the stopped time and the silenced sound are there
    // once the next frame has run, so checking before it would be too early.
    game.run_frame();
    EXPECT_TRUE(LevelPause::paused(world));
    EXPECT_EQ(world.context().time_scale, 0.0f);
    EXPECT_TRUE(world.context().audio_paused) << "the pause button pauses the sound too";
    EXPECT_FALSE(LevelPause::level_playing(world));
    EXPECT_FALSE(LevelPause::pause(world, game.widget_input())) << "paused already";
    ASSERT_TRUE(LevelPause::resume(world, game.widget_input()));
    game.run_frame();
    EXPECT_FALSE(LevelPause::paused(world));
    // Time must be back at 1, not merely above 0, and the level must count as playing again with
    // no dialog left behind.
    EXPECT_EQ(world.context().time_scale, 1.0f);
    EXPECT_TRUE(LevelPause::level_playing(world));
}

TEST_F(LevelPauseTest, BackClosesTheDialogueOverThePauseMenuThenResumes) {
    // Either dialogue must behave the same way, so both are run through the same steps with a new
    // game each time.
    const struct {
        const char* opener;  // the pause menu's button that opens the dialogue
        const char* panel;
    } dialogues[] = {{"Help Button", "HelpScreen"}, {"Exit Button", "GameExit"}};
    for (const auto& d : dialogues) {
        SCOPED_TRACE(d.panel);
        HeadlessGame game(level_one(), out_, err_);
        ASSERT_TRUE(play_past_dialogs(game, 600));
        World& world = game.world();
        // back does one step per call, depending on what is on top: in play it pauses, over a
        // dialogue it closes that, and on the pause menu it resumes. The three calls in this test
        // go through these in turn.
        ASSERT_TRUE(LevelPause::back(world, game.widget_input())) << "back in play pauses";
        game.run_frame();
        ASSERT_TRUE(LevelPause::paused(world));
        SceneObject* opener = world.find(d.opener);
        ASSERT_NE(opener, nullptr);
        game.widget_input().click(*opener->get_component<Button>());
        game.run_frame();
        ASSERT_NE(world.find(d.panel), nullptr) << "the dialogue is up over the pause menu";

        ASSERT_TRUE(LevelPause::back(world, game.widget_input()));
        // The closing shows after this frame. Time staying at 0 matters here: closing the dialogue
        // must not set the level running behind the pause menu.
        game.run_frame();
        EXPECT_EQ(world.find(d.panel), nullptr) << "back closes the dialogue";
        EXPECT_TRUE(LevelPause::paused(world)) << "and returns to the pause menu";
        EXPECT_EQ(world.context().time_scale, 0.0f) << "the level still waits";

        ASSERT_TRUE(LevelPause::back(world, game.widget_input()));
        game.run_frame();
        EXPECT_FALSE(LevelPause::paused(world)) << "back on the pause menu resumes";
        EXPECT_EQ(world.context().time_scale, 1.0f);
    }
}

TEST_F(LevelPauseTest, TheMenusAreNoLevel) {
    HeadlessGameOptions options = level_one();
    // Start level 0 leads to the menus instead of into a mission.
    options.start_level = 0;
    HeadlessGame game(std::move(options), out_, err_);
    // Gives the game 400 frames to get through its opening screens; the scene name is checked
    // afterwards to be sure no level has started on its own.
    for (int i = 0; i < 400; ++i)
        game.run_frame();
    EXPECT_NE(game.world().scene_name(), "GamePlay");
    EXPECT_FALSE(LevelPause::level_playing(game.world()));
    // Outside a level, pause and back must find nothing to press and report false, so a caller can
    // tell that its key press was not used up.
    EXPECT_FALSE(LevelPause::pause(game.world(), game.widget_input()));
    EXPECT_FALSE(LevelPause::paused(game.world()));
    EXPECT_FALSE(LevelPause::back(game.world(), game.widget_input()));
}

}  // namespace
}  // namespace hero_city
