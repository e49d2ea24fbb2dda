// Hero selection's controller: start-up, statistics and locks, the hero list's ends, Play and Back.
#include "frontend/player_selection.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "hero_selection_scene.h"
#include "persistence/save_load.h"

namespace hero_city {
namespace {

// Runs the hero selection scene and moves through its heroes, either by turning the turntable or
// by setting the controller's current hero directly. Heroes are numbered from 1 to 5, while the
// Players list starts at 0. For the hero in view the controller fills the bars, sets the lock and
// its text, and then shows Play only if the chosen level requires that hero. Play writes the
// choice into the GameManager, which all scenes share, so tests give its fields known values
// before they check them.
TEST(PlayerSelection, StartsWithPlayHiddenTheLoadingPanelClosedAndTimeRunning) {
    HeroSelectionOptions options;
    options.level = 2;  // hero 2's level: hero 1, in view at start, may not play it
    HeroSelectionScene scene(options);
    EXPECT_FALSE(scene.play_visible());
    EXPECT_FALSE(scene.w.find_any("LoadingScreen")->active_self());
    EXPECT_EQ(scene.fill_bar->value(), 0.0f);
    EXPECT_EQ(scene.selection->current, 1);
}

TEST(PlayerSelection, LiftsAPauseLeftByTheLevel) {
    HeroSelectionScene scene;
    // Set after the first scene has started, so only the controller in the second scene can lift
    // the pause. That controller has none of its references assigned, so the lifting may not
    // depend on them.
    scene.w.context().time_scale = 0.0f;
    scene.w.context().audio_paused = true;
    scene.w.load_scene(
        "Again", [](SceneBuilder& b) { b.object("SelectionController").add_component<PlayerSelection>(); });
    EXPECT_EQ(scene.w.context().time_scale, 1.0f);
    EXPECT_FALSE(scene.w.context().audio_paused);
}

TEST(PlayerSelection, BarsShowEachStatisticOverAHundred) {
    HeroSelectionScene scene;
    for (int hero = 1; hero <= 5; ++hero) {
        SCOPED_TRACE(hero);
        // The scene opens on hero 1, so the first round checks without turning.
        if (hero > 1) scene.turn_right();
        ASSERT_EQ(scene.selection->current, hero);
        // A statistic of 80 has to fill 0.8 of its bar.
        EXPECT_FLOAT_EQ(scene.speed->fill_amount(), speed_of(hero) / 100.0f);
        EXPECT_FLOAT_EQ(scene.handling->fill_amount(), handling_of(hero) / 100.0f);
        EXPECT_FLOAT_EQ(scene.acceleration->fill_amount(), acceleration_of(hero) / 100.0f);
    }
}

TEST(PlayerSelection, ALockedHeroShowsItsTextAndTheRequiredHeroStillGetsPlay) {
    HeroSelectionOptions options;
    options.level = 4;  // SuperMan's level
    options.saved_level = 2;
    // Entry 0 belongs to hero 1. With saved level 2, heroes 1, 2 and 4 are open (they need 1, 2
    // and 1), while heroes 3 and 5 are locked (they need 3 and 5).
    options.level_required = {1, 2, 3, 1, 5};
    HeroSelectionScene scene(options);
    EXPECT_EQ(scene.info->text, "");
    EXPECT_FALSE(scene.selection->Players[0].Locked);

    scene.turn_right();  // hero 2: required level 2 = saved level, so open
    EXPECT_FALSE(scene.selection->Players[1].Locked);
    EXPECT_EQ(scene.info->text, "");
    EXPECT_FALSE(scene.play_visible());

    scene.turn_right();  // hero 3: locked, yet the level's hero
    EXPECT_TRUE(scene.selection->Players[2].Locked);
    EXPECT_EQ(scene.info->text, info_of(3));
    EXPECT_TRUE(scene.play_visible()) << "the pairing runs after the lock";

    scene.turn_right();
    scene.turn_right();  // hero 5: locked and not the level's hero
    EXPECT_TRUE(scene.selection->Players[4].Locked);
    EXPECT_EQ(scene.info->text, info_of(5));
    EXPECT_FALSE(scene.play_visible());
}

TEST(PlayerSelection, NextAndPreviousWrapWithinTheFiveHeroesAndApplyThePairing) {
    struct StepCase {
        int from;
        bool next;
        int to;
    };
    // Besides plain steps, these cover both ends (5 goes on to 1, and 1 goes back to 5) and a
    // current of 0, when no hero is in view: next then gives 1 and previous gives 5.
    const StepCase cases[] = {
        {1, true, 2},  {4, true, 5},  {5, true, 1},  {0, true, 1},
        {5, false, 4}, {2, false, 1}, {1, false, 5}, {0, false, 5},
    };
    HeroSelectionScene scene({.level = 10});  // SpiderMan's level
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.next ? " next" : " previous"));
        // Set without moving the turntable, so the controller's own stepping is what is tested.
        scene.selection->current = c.from;
        if (c.next) {
            scene.selection->Next();
        } else {
            scene.selection->Previous();
        }
        EXPECT_EQ(scene.selection->current, c.to);
        EXPECT_FLOAT_EQ(scene.speed->fill_amount(), speed_of(c.to) / 100.0f);
        // Hero 4 is the one level 10 requires, so of all the cases only 5 followed by previous may
        // show Play.
        EXPECT_EQ(scene.play_visible(), c.to == 4);
    }
}

TEST(PlayerSelection, PlayStoresTheRequiredHeroAndOpensTheLoadingPanel) {
    HeroSelectionScene scene({.level = 4});
    GameManager& game = GameManager::Instance();
    // Both start values differ from the expected 3 and 1, so the checks below see what Play
    // writes.
    game.CurrentPlayer = 1;
    game.SessionStatus = 0;
    // Two turns from hero 1 bring hero 3 into view, the one level 4 requires.
    scene.turn_right();
    scene.turn_right();
    ASSERT_TRUE(scene.play_visible());
    ASSERT_TRUE(scene.w.click("PlayBtn"));
    scene.w.step_frames(1);
    EXPECT_EQ(game.CurrentPlayer, 3);
    EXPECT_EQ(game.SessionStatus, 1);
    EXPECT_TRUE(scene.w.find_any("LoadingScreen")->active_self());
    EXPECT_EQ(game.CurrentLevel, 4) << "the level stays as level selection chose it";
}

TEST(PlayerSelection, PlayStoresNoHeroOutsideTheListOrRefusedByThePairing) {
    struct PlayCase {
        int current;
        const char* warning;
    };
    // 0, 6 and -1 lie outside the range of 1 to 5, on either side of it. Hero 2 is in the list,
    // but level 4 requires hero 3, which gives a different warning.
    const PlayCase cases[] = {
        {0, "No hero is in view on 'SelectionController' (current is 0); nothing is stored for Play"},
        {6, "No hero is in view on 'SelectionController' (current is 6); nothing is stored for Play"},
        {-1, "No hero is in view on 'SelectionController' (current is -1); nothing is stored for Play"},
        {2, "Hero 2 does not play level 4; nothing is stored for Play"},
    };
    HeroSelectionScene scene({.level = 4});
    GameManager& game = GameManager::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        game.CurrentPlayer = 1;
        game.SessionStatus = 0;
        scene.w.log().clear();
        scene.selection->current = c.current;
        // Called directly and not by a click, so the refusal has to come from the method itself
        // and not from a hidden button.
        scene.selection->PlayLevel();
        EXPECT_EQ(game.CurrentPlayer, 1);
        EXPECT_EQ(game.SessionStatus, 0);
        EXPECT_EQ(scene.w.log_texts(LogLevel::Warning), std::vector<std::string>{c.warning});
    }
}

TEST(PlayerSelection, BackLoadsThePreviousSceneAtOnce) {
    HeroSelectionScene scene;
    scene.w.world().register_scene("LevelSelection", [](SceneBuilder& b) { b.object("Cards"); });
    ASSERT_TRUE(scene.w.click("BackBtn"));
    // One frame handles the click and asks for the scene; the next one brings it in.
    scene.w.step_frames(2);
    EXPECT_EQ(scene.w.world().scene_name(), "LevelSelection");
}

TEST(PlayerSelection, TooFewAuthoredHeroesAreReportedAndNeverRead) {
    HeroSelectionOptions options;
    // Heroes 4 and 5 get no entry in the list, so the turntable can still reach a hero without
    // data.
    options.heroes_authored = 3;
    HeroSelectionScene scene(options);
    EXPECT_EQ(scene.w.log_texts(LogLevel::Error),
              std::vector<std::string>{"Players of 'SelectionController' has 3 heroes of 5; the others "
                                       "cannot be shown in the inspector !"});
    scene.turn_right();
    scene.turn_right();
    // The bar as hero 3 leaves it. Turning to hero 4 moves current on but must leave the bar at
    // this value, because there is no statistic to read.
    const float speed_of_three = scene.speed->fill_amount();
    scene.w.log().clear();
    scene.turn_right();  // hero 4 has no attributes
    EXPECT_EQ(scene.selection->current, 4);
    EXPECT_EQ(scene.speed->fill_amount(), speed_of_three);
    const auto errors = scene.w.log_texts(LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), "Players of 'SelectionController' has no hero 4 in the inspector !");
}

TEST(PlayerSelection, EnteredDirectlyItLoadsTheProgressOnce) {
    HeroSelectionOptions options;
    // Enters the scene as if no earlier scene had loaded the progress, so the controller has to do
    // it.
    options.initialized = false;
    HeroSelectionScene scene(options);
    EXPECT_TRUE(GameManager::Instance().Initialized);
    ASSERT_TRUE(SaveData::Instance);
    EXPECT_EQ(SaveData::Instance->Level, 1);
    const std::string created = "New Game Creation Successful --> " + SaveLoad::GetSavePath();
    const auto infos = scene.w.log_texts(LogLevel::Info);
    // The log is not cleared between the two visits, so the count runs over both. A second load
    // that made a new game would raise it to 2.
    EXPECT_EQ(std::count(infos.begin(), infos.end(), created), 1);
    scene.w.load_scene("PlayerSelection",
                       [](SceneBuilder& b) { b.object("C").add_component<PlayerSelection>(); });
    const auto later = scene.w.log_texts(LogLevel::Info);
    EXPECT_EQ(std::count(later.begin(), later.end(), created), 1) << "a second visit does not load again";
}

}  // namespace
}  // namespace hero_city
