// The hero turntable: a fifth of a turn per arrow, the ray that finds the hero in view, and the
// pairing of levels and heroes that decides whether Play shows.
#include "frontend/playerselection_new.h"

#include <gtest/gtest.h>

#include <cmath>

#include "hero_selection_scene.h"

namespace hero_city {
namespace {

// Each test builds a HeroSelectionScene, presses arrows, runs simulated frames and then reads the
// selection, label, buttons or log. A press moves the turntable's target angle by 72 degrees, the
// yaw follows at a fixed speed, and the ray updates the hero from the model it meets. Checks on
// the hero therefore have to wait until the turn has brought a model into view. Names are looked
// up by hero number minus one, because heroes count from 1.
const char* const kNames[] = {"Iron Man", "Nanja Fighter", "SuperMan", "SpiderMan", "SpiderGirl"};

/// Yaw in degrees, brought into (-180, 180] so that 360 and 0 compare equal.
float signed_yaw(float degrees) {
    // fmod keeps the sign of its input, so both corrections are needed: 270 becomes -90, -270
    // becomes 90, and -180 becomes 180.
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

// One scene serves all five heroes of a level, so the turns add up from hero to hero. Levels 13
// and 0 require hero 0, which the loop never reaches, so Play must stay hidden throughout.
TEST(Turntable, PlayShowsExactlyForTheHeroEachLevelRequires) {
    struct LevelCase {
        int level;
        int required_hero;  // 0: no hero plays it
    };
    const LevelCase cases[] = {
        {1, 1}, {2, 2}, {3, 3},  {4, 3},  {5, 1},  {6, 1},  {7, 1},
        {8, 1}, {9, 2}, {10, 4}, {11, 3}, {12, 5}, {13, 0}, {0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        HeroSelectionScene scene({.level = c.level});
        for (int hero = 1; hero <= 5; ++hero) {
            SCOPED_TRACE("hero " + std::to_string(hero));
            // Hero 1 is in view from the start, so the first pass checks the scene before any
            // press.
            if (hero > 1) scene.turn_right();
            EXPECT_EQ(scene.selection->current, hero);
            EXPECT_EQ(scene.names->text, kNames[hero - 1]);
            EXPECT_EQ(scene.play_visible(), hero == c.required_hero);
        }
    }
}

TEST(Turntable, EachArrowTurnsAFifthOfATurnToAbsoluteStops) {
    HeroSelectionScene scene;
    EXPECT_FALSE(scene.turntable->isRoatate) << "the turntable rests until the first press";
    scene.turn_left();
    EXPECT_EQ(scene.turntable->angle, -72);
    EXPECT_NEAR(signed_yaw(scene.yaw()), -72.0f, 0.01f);
    EXPECT_EQ(scene.selection->current, 5);
    EXPECT_EQ(scene.names->text, "SpiderGirl");

    // This press undoes the left turn and brings the target back to 0; the five in the loop then
    // add 5 x 72 = 360.
    scene.turn_right();
    for (int press = 0; press < 5; ++press)
        scene.turn_right();
    EXPECT_EQ(scene.turntable->angle, 360) << "the target yaw is not wrapped";
    EXPECT_NEAR(signed_yaw(scene.yaw()), 0.0f, 0.01f);
    EXPECT_EQ(scene.selection->current, 1);
    EXPECT_EQ(scene.names->text, "Iron Man");
}

// The second press lands one frame into the first turn, so the target must become 72 + 72 = 144
// and not restart from the current yaw.
TEST(Turntable, PressesDuringATurnAddUpAtFiftyDegreesPerSecond) {
    HeroSelectionScene scene({.level = 3});
    scene.w.click("RightArrow");
    scene.w.step_frames(1);
    scene.w.click("RightArrow");
    // 144 degrees at 50 per second: 2.88 s, so frame 173 of turning arrives.
    scene.w.step_frames(169);
    EXPECT_EQ(scene.turntable->angle, 144);
    // About 170 frames of turning at 50/60 of a degree each give some 141.7 degrees, close to the
    // stop but short of it.
    EXPECT_GT(scene.yaw(), 130.0f);
    EXPECT_LT(scene.yaw(), 143.9f);
    scene.w.step_frames(5);
    EXPECT_NEAR(scene.yaw(), 144.0f, 0.01f);
    EXPECT_EQ(scene.selection->current, 3);
    EXPECT_TRUE(scene.play_visible());
}

TEST(Turntable, BetweenModelsTheRayMeetsNothingAndPlayKeepsItsState) {
    HeroSelectionScene scene({.level = 1});
    ASSERT_TRUE(scene.play_visible());
    ASSERT_TRUE(scene.next->interactable);
    scene.w.click("RightArrow");
    scene.w.step_seconds(0.72);  // 36 degrees: halfway between two models
    // Clearing the log here leaves only the lines of the single frame that follows.
    scene.w.log().clear();
    scene.w.step_frames(1);
    EXPECT_FALSE(scene.next->interactable);
    EXPECT_TRUE(scene.play_visible());
    EXPECT_EQ(scene.selection->current, 1);
    EXPECT_EQ(scene.names->text, "Iron Man");
    EXPECT_EQ(scene.w.log_texts(), (std::vector<std::string>{"Raycast hitting", "call"}));

    // The rest of the turn brings hero 2 into view. Level 1 requires hero 1, so Play hides now,
    // while Next works again.
    scene.w.step_seconds(HeroSelectionScene::kStopSeconds);
    EXPECT_TRUE(scene.next->interactable);
    EXPECT_FALSE(scene.play_visible());
    EXPECT_FALSE(scene.w.find_any("PrevBtn")->active_self()) << "a recognised hero hides Previous";
}

TEST(Turntable, LogsEachRayAndTheHitModel) {
    HeroSelectionScene scene({.level = 9});
    scene.w.click("RightArrow");
    scene.w.step_seconds(HeroSelectionScene::kStopSeconds);
    scene.w.log().clear();
    scene.w.step_frames(1);
    EXPECT_EQ(scene.w.log_texts(), (std::vector<std::string>{"Raycast hitting", "HeroModel2", "level 9"}));
}

TEST(Turntable, AModelWithoutAHeroTagSelectsNothing) {
    HeroSelectionScene scene({.level = 1});
    scene.w.find_any("HeroModel1")->set_tag("Untagged");
    // The scene starts with hero 1 selected, so zeroing the value makes a later selection show up.
    scene.selection->current = 0;
    scene.w.step_frames(2);
    EXPECT_EQ(scene.selection->current, 0);
    EXPECT_TRUE(scene.next->interactable) << "only a ray that meets nothing disables Next";
}

TEST(Turntable, WithoutACameraTheRayIsSkippedWithOneError) {
    HeroSelectionScene scene;
    scene.turntable->cam = nullptr;
    scene.selection->current = 0;
    // Several frames run without a camera, yet exactly one error is expected, so the report must
    // not repeat each frame.
    scene.w.step_frames(3);
    EXPECT_EQ(scene.selection->current, 0);
    EXPECT_EQ(scene.w.log_texts(LogLevel::Error),
              (std::vector<std::string>{
                  "The selection ray of 'Turntable' cannot be cast: cam is not set in the inspector !"}));
}

}  // namespace
}  // namespace hero_city
