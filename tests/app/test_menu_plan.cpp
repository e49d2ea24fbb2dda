// The autoplay bot through the menus by clicks alone: from the splash to the gameplay scene with the
// next unlocked level (on a later page when it is there) and the one hero that plays it.
#include "app/menu_plan.h"

#include <gtest/gtest.h>

#include "app/autoplay_bot.h"
#include "level/game_manager.h"
#include "persistence/save_data.h"
#include "persistence/save_load.h"
#include "platform/ui/button.h"
#include "support/bot_driving.h"
#include "support/front_end_loading_fixture.h"
#include "support/normal_run_scenes.h"

namespace hero_city {
namespace {

/// Frames the menus may take: the splash's 2 s, pages, up to four turns of 1.44 s, two loading panels.
constexpr std::uint64_t kMenuFrames = 1800;

struct MenuCase {
    int unlocked;  ///< the save file's highest unlocked level
    int hero;      ///< the hero that level needs
    const char* why;
};

TEST(MenuPlan, ClicksFromTheSplashIntoTheNextUnlockedLevelWithItsHero) {
    const MenuCase cases[] = {
        {1, 1, "a fresh install: level 1 on the first page, the hero already in view"},
        {4, 3, "level 4 on the second page; two turns of the turntable"},
        {10, 4, "the last page; three turns"},
        {12, 5, "the last level; four turns, the hero just before the first again"},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.why);
        FrontEndWorld f;
        f.test().install_physics();
        register_normal_run_scenes(f.world());
        f.world().load_scene("SplashScreen");
        f.test().step_frames(1);
        SaveData::Instance->Level = c.unlocked;
        ASSERT_TRUE(SaveLoad::SaveProgress());

        auto bot = make_autoplay_bot(3);
        drive(f.test(), *bot, kMenuFrames, [&] { return f.world().scene_name() == "GamePlay"; });
        ASSERT_EQ(f.world().scene_name(), "GamePlay");
        EXPECT_EQ(GameManager::Instance().CurrentLevel, c.unlocked);
        EXPECT_EQ(GameManager::Instance().CurrentPlayer, c.hero);
    }
}

TEST(MenuPlan, ClicksNothingThatCannotBePressed) {
    // On level selection with only level 1 open, the bot never clicks a locked card, and after its
    // one choice it waits for the loading panel.
    FrontEndWorld f;
    f.test().install_physics();
    register_normal_run_scenes(f.world());
    f.world().load_scene("LevelSelection");
    f.test().step_frames(1);
    auto bot = make_autoplay_bot(3);
    int clicks = 0;
    for (std::uint64_t frame = 0; frame < 120; ++frame) {
        const FrameInput input = bot->next_frame(f.world(), frame);
        for (const std::string& path : input.clicks) {
            ++clicks;
            EXPECT_EQ(button_at_path(f.world(), path),
                      f.test().find("Level Button 1")->get_component<Button>());
        }
        ASSERT_TRUE(apply_frame_input(f.test(), input));
        f.test().step_frames(1);
    }
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 1);
}

}  // namespace
}  // namespace hero_city
