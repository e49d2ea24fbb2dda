// The tutorial: instructions answered in turn through the scene's buttons, the 3-second pause between
// them in game time, one finished objective at the end, and tutorials missing their panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level/game_manager.h"
#include "missions/game_tutorial.h"
#include "platform/ui/button.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

constexpr int kButtons = 3;
constexpr int kFramesOfPause = 180;  // 3 s at 1/60 s
// Compared by equality in task_reports, so one changed character here makes every count of
// completions come out as 0.
const char* const kNoController = "No GameController has been found in the scene for TaskComplete !";

// The defaults describe a complete tutorial; a test overrides just the fields it wants broken.
struct TutorialScene {
    int instructions = 3;
    bool msg_panel = true;
    int unset_index = -1;  ///< an element of Instruction left unset; -1 = none
};

/// "Tutorial" with hidden panels "MsgPanel" and "Instruction 1".."Instruction n", and the buttons
/// "Answer 1".."Answer 3" bound to ShowInstruction(1..3). The level has three open objectives and no
/// level controller, so each TaskComplete shows as one objective fewer and one error line.
GameTutorial& load_tutorial(TestWorld& w, const TutorialScene& scene) {
    // GameManager is a singleton that outlives each TestWorld, so the count left by the previous
    // test has to be overwritten.
    GameManager::Instance().Objectives = 3;
    // Filled in by the scene callback, which must have run by the time load_scene returns, since
    // the pointer is dereferenced below.
    GameTutorial* tutorial = nullptr;
    w.load_scene("Tutorial", [&](SceneBuilder& b) {
        tutorial = &b.object("Tutorial").add_component<GameTutorial>();
        SceneObject& msg_panel = b.object("MsgPanel");
        msg_panel.set_active(false);
        if (scene.msg_panel) tutorial->MsgPanel = &msg_panel;
        for (int i = 0; i < scene.instructions; ++i) {
            SceneObject& panel = b.object("Instruction " + std::to_string(i + 1));
            panel.set_active(false);
            // An unset element is pushed as null rather than skipped, so later panels keep their
            // positions: unset_index 1 gives panel 1, null, panel 3. The object "Instruction 2"
            // still exists and stays hidden.
            tutorial->Instruction.push_back(i == scene.unset_index ? nullptr : &panel);
        }
        // There are three buttons even when the tutorial has fewer instructions, which lets the
        // tests press answers that have no instruction.
        for (int k = 1; k <= kButtons; ++k)
            b.object("Answer " + std::to_string(k))
                .add_component<Button>()
                .onClick.push_back(ButtonAction::bind(*tutorial, &GameTutorial::ShowInstruction, k));
    });
    return *tutorial;
}

/// The panels on screen, in scene order, separated by commas.
std::string shown_panels(TestWorld& w) {
    std::string out;
    for (SceneObject* o : w.world().all_objects()) {
        const bool panel = o->name() == "MsgPanel" || o->name().starts_with("Instruction ");
        if (!panel || !o->active_in_hierarchy()) continue;
        out += (out.empty() ? "" : ", ") + o->name();
    }
    return out;
}

// The frame stepped here counts towards the pause that an accepted answer starts. The ASSERT
// leaves just this helper when it fails; the calling test carries on.
void answer(TestWorld& w, int k) {
    ASSERT_TRUE(w.click("Answer " + std::to_string(k)));
    w.step_frames(1);
}

long task_reports(TestWorld& w) {
    const auto errors = w.log_texts(LogLevel::Error);
    return std::count(errors.begin(), errors.end(), kNoController);
}

TEST(GameTutorial, StartsOnTheFirstInstruction) {
    TestWorld w;
    const GameTutorial& tutorial = load_tutorial(w, {});
    EXPECT_EQ(shown_panels(w), "MsgPanel, Instruction 1");
    EXPECT_TRUE(tutorial.nextMsg);
    EXPECT_EQ(tutorial.x, 1);
    EXPECT_TRUE(w.log_texts(LogLevel::Error).empty());
}

TEST(GameTutorial, AnAnswerHidesTheInstructionAndTheNextShowsThreeSecondsLater) {
    TestWorld w;
    const GameTutorial& tutorial = load_tutorial(w, {});
    // A stopped clock makes the effect of an answer visible: the wrong one must leave the scale at
    // 0, the right one must set it to 1.
    w.context().time_scale = 0.0f;
    answer(w, 2);
    EXPECT_EQ(shown_panels(w), "MsgPanel, Instruction 1") << "not the instruction on screen";
    EXPECT_EQ(w.context().time_scale, 0.0f);

    answer(w, 1);
    EXPECT_EQ(shown_panels(w), "");
    EXPECT_EQ(w.context().time_scale, 1.0f) << "answering puts the game back to normal speed";
    EXPECT_FALSE(tutorial.nextMsg);
    EXPECT_EQ(tutorial.x, 2);
    answer(w, 2);  // during the pause: ignored
    // Both answer calls have used a frame each, so 1 + 1 + 178 = 180 frames have passed since the
    // accepted click and the panel is due on the next one.
    w.step_frames(kFramesOfPause - 2);
    EXPECT_EQ(shown_panels(w), "");
    w.step_frames(1);
    EXPECT_EQ(shown_panels(w), "MsgPanel, Instruction 2");
    EXPECT_TRUE(tutorial.nextMsg);
    EXPECT_EQ(tutorial.x, 2);
}

TEST(GameTutorial, AnsweringTheLastInstructionCompletesOneObjectiveThreeSecondsLater) {
    TestWorld w;
    const GameTutorial& tutorial = load_tutorial(w, {});
    for (int k = 1; k <= 2; ++k) {
        answer(w, k);
        w.step_frames(kFramesOfPause);
    }
    ASSERT_EQ(shown_panels(w), "MsgPanel, Instruction 3");
    answer(w, 3);
    // With the frame inside answer this makes 180 frames, one short of the frame that completes
    // the objective.
    w.step_frames(kFramesOfPause - 1);
    EXPECT_EQ(GameManager::Instance().Objectives, 3);
    w.step_frames(1);
    EXPECT_EQ(GameManager::Instance().Objectives, 2);
    EXPECT_EQ(task_reports(w), 1);
    EXPECT_EQ(shown_panels(w), "");

    for (int k = 1; k <= kButtons; ++k)
        answer(w, k);
    // Twice the pause, so that a completion wrongly started by one of these answers would have
    // time to show.
    w.step_frames(2 * kFramesOfPause);
    EXPECT_EQ(GameManager::Instance().Objectives, 2) << "a finished tutorial ignores every answer";
    EXPECT_EQ(task_reports(w), 1);
    EXPECT_FALSE(tutorial.nextMsg);
    EXPECT_EQ(tutorial.x, 4);
}

TEST(GameTutorial, TimeScaleZeroHaltsThePauseBetweenInstructions) {
    TestWorld w;
    load_tutorial(w, {});
    answer(w, 1);
    // Has to follow the answer, because accepting an answer sets the scale back to 1.
    w.context().time_scale = 0.0f;
    w.step_frames(10 * kFramesOfPause);
    EXPECT_EQ(shown_panels(w), "");
    w.context().time_scale = 1.0f;
    // The frame inside answer already ran at normal speed: 1 + 179 = 180 frames counted, and the
    // 1800 halted ones added nothing.
    w.step_frames(kFramesOfPause - 1);
    EXPECT_EQ(shown_panels(w), "");
    w.step_frames(1);
    EXPECT_EQ(shown_panels(w), "MsgPanel, Instruction 2");
}

struct BrokenTutorialCase {
    const char* why;
    TutorialScene scene;
    std::vector<std::string> errors;  ///< at start, in order
    std::string first_shown;
    // Needs one entry for each of the kButtons answers, because the test indexes it with k - 1.
    std::vector<std::string> shown_after_answers;  ///< after each answer's pause, in turn
    // Starts from 3, so 2 means the tutorial finished once and 3 that it never did.
    int objectives_after;
};

TEST(GameTutorial, MissingPanelsAreNamedAndTheTutorialGoesOnWithoutThem) {
    // An unset instruction still takes its turn: after answer 1 just MsgPanel shows, answer 2 is
    // accepted all the same and brings up instruction 3. With two instructions, answer 2 finishes
    // the tutorial and answer 3 is ignored.
    const BrokenTutorialCase cases[] = {
        {"no instruction at all: nothing to show or answer",
         {.instructions = 0},
         {"No Instruction has been assigned in the inspector !"},
         "",
         {"", "", ""},
         3},
        {"no MsgPanel",
         {.instructions = 2, .msg_panel = false},
         {"MsgPanel has not been assigned in the inspector !"},
         "Instruction 1",
         {"Instruction 2", "", ""},
         2},
        {"the second instruction unset",
         {.unset_index = 1},
         {"Instruction at Index->1 has not been assigned in the inspector !"},
         "MsgPanel, Instruction 1",
         {"MsgPanel", "MsgPanel, Instruction 3", ""},
         2},
    };
    for (const BrokenTutorialCase& c : cases) {
        SCOPED_TRACE(c.why);
        TestWorld w;
        load_tutorial(w, c.scene);
        // Compared before any answer is given, because a finished tutorial adds its TaskComplete
        // error to the same log.
        EXPECT_EQ(w.log_texts(LogLevel::Error), c.errors);
        EXPECT_EQ(shown_panels(w), c.first_shown);
        for (int k = 1; k <= kButtons; ++k) {
            SCOPED_TRACE("answer " + std::to_string(k));
            answer(w, k);
            w.step_frames(kFramesOfPause);
            EXPECT_EQ(shown_panels(w), c.shown_after_answers[static_cast<std::size_t>(k - 1)]);
        }
        EXPECT_EQ(GameManager::Instance().Objectives, c.objectives_after);
        // Without a level controller each completion logs one error, so the reports equal the
        // objectives lost: 3 - 2 = 1, or 3 - 3 = 0 when nothing could be answered.
        EXPECT_EQ(task_reports(w), 3 - c.objectives_after);
    }
}

}  // namespace
}  // namespace hero_city
