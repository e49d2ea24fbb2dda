// A whole normal run driven by clicks: splash, main menu, level selection, hero selection, a level
// played to a win through the game state's reports, and back through the loading screen.
#include <gtest/gtest.h>

#include <string>

#include "frontend/fake_loading_script.h"
#include "frontend/music.h"
#include "level/game_controller.h"
#include "level/game_manager.h"
#include "persistence/save_data.h"
#include "platform/ui/text_label.h"
#include "support/front_end_loading_fixture.h"
#include "support/gameplay_fixture.h"
#include "support/normal_run_scenes.h"

namespace hero_city {
namespace {

class NormalRun {
public:
    NormalRun() {
        f.test().install_physics();  // hero selection's ray
        register_normal_run_scenes(f.world());
    }

    /// Steps until `scene` is the current one; false when it did not come within `limit` seconds.
    bool reach(const std::string& scene, double limit = 10.0) {
        for (int frame = 0; frame < static_cast<int>(limit * 60.0); ++frame) {
            if (f.world().scene_name() == scene) return true;
            f.test().step_frames(1);
        }
        return f.world().scene_name() == scene;
    }
    void click(const char* name) {
        ASSERT_TRUE(f.test().click(name)) << name;
        f.test().step_frames(1);
    }
    bool button_open(const std::string& name) {
        return f.test().find_any(name)->get_component<Button>()->interactable;
    }
    GameController& controller() {
        return *f.world().find_with_tag("GameController")->get_component<GameController>();
    }

    /// From level selection: level 1 with the hero it requires, both objectives reported, the win's
    /// panel, and its next-level button through the loading screen back to level selection.
    void play_level_one_to_a_win() {
        click("Level Button 1");
        EXPECT_EQ(GameManager::Instance().CurrentLevel, 1);
        ASSERT_TRUE(reach("PlayerSelection"));
        f.test().step_frames(1);  // the turntable's first ray finds the hero in view
        EXPECT_EQ(f.test().find_any("Hero Name")->get_component<TextLabel>()->text, "Iron Man");
        click("Play Button");
        EXPECT_EQ(GameManager::Instance().CurrentPlayer, 1);
        ASSERT_TRUE(reach("GamePlay"));
        f.test().step_frames(1);
        EXPECT_EQ(controller().currentLevel, 1);
        EXPECT_NE(f.test().find("Hero 1"), nullptr);

        GameManager::Instance().TaskComplete();
        f.test().step_frames(1);
        EXPECT_EQ(f.test().find_any("Instruction Text")->get_component<TextLabel>()->text, "Stop the van");
        GameManager::Instance().TaskComplete();
        EXPECT_TRUE(controller().level_decided());
        f.test().step_seconds(GameplayFixture::kWinDelay + 0.1);
        ASSERT_NE(f.test().find("Next Button"), nullptr) << "the completion panel is up";
        click("Next Button");
        EXPECT_NE(f.test().find("Loading Screen"), nullptr);
        ASSERT_TRUE(reach("LevelSelection", 6.0));
        f.test().step_frames(1);
    }

    FrontEndWorld f;
};

TEST(NormalRun, SplashToAWinAndBackThroughTheLoadingScreenWithTheNextLevelOpen) {
    NormalRun run;
    run.f.world().load_scene("SplashScreen");
    run.f.test().step_frames(1);
    EXPECT_TRUE(run.f.test().logged("New Game Creation Successful --> /data/SavedGame.json"))
        << "the splash loads the progress of a fresh install";
    ASSERT_TRUE(run.reach("MainMenu", 3.0));
    run.click("Play Button");
    ASSERT_TRUE(run.reach("LevelSelection", 1.0));
    run.f.test().step_frames(1);
    EXPECT_TRUE(run.button_open("Level Button 1"));
    EXPECT_FALSE(run.button_open("Level Button 2"));

    run.play_level_one_to_a_win();
    EXPECT_EQ(SaveData::Instance->Level, 2);
    EXPECT_TRUE(run.button_open("Level Button 2"));
    EXPECT_FALSE(run.button_open("Level Button 3"));
    EXPECT_EQ(FakeLoadingScript::adCount(), 1);
    EXPECT_EQ(run.f.interstitials_shown(), 0) << "the first loading screen of the process shows none";
    ASSERT_NE(Music::Instance(), nullptr);
    EXPECT_EQ(Music::Instance()->object().name(), "Music") << "the splash's music is still the run's";

    // The same level again: the second loading screen of the process shows the interstitial.
    run.play_level_one_to_a_win();
    EXPECT_EQ(FakeLoadingScript::adCount(), 2);
    EXPECT_EQ(run.f.interstitials_shown(), 1);
    EXPECT_EQ(SaveData::Instance->Level, 2) << "replaying a lower level unlocks nothing more";
}

TEST(NormalRun, BothNamesOfTheSplashLoadIt) {
    for (const char* name : {"SplashScreen", "Splash"}) {
        SCOPED_TRACE(name);
        NormalRun run;
        run.f.world().load_scene(name);
        run.f.test().step_frames(1);
        EXPECT_NE(run.f.test().find("Splash"), nullptr);
        EXPECT_TRUE(run.reach("MainMenu", 3.0));
    }
}

}  // namespace
}  // namespace hero_city
