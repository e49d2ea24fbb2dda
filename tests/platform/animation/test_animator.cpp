// Animation controllers: triggers consumed at the frame's animation step, state-entered hooks at
// every entry, and nothing for a controller that is not running.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

using Texts = std::vector<std::string>;

/// Notes each entry of the states that list it as "<state>@<frame>", then runs `then`.
class EntryNote final : public AnimationStateScript {
public:
    Texts entries;  // not a field: a copy starts with none
    std::function<void(Animator&)> then;

protected:
    void on_state_enter(Animator& animator) override {
        // The name comes from the animator itself, so the controller must have switched state
        // before it calls this hook; otherwise entering Run would be noted as "Idle@2".
        entries.push_back(std::string(animator.current_state()) + "@" +
                          std::to_string(world().frame_count()));
        // Runs after the entry is noted, so a `then` that disables the controller still leaves
        // that entry in the list. Tests that leave `then` empty skip it.
        if (then) then(animator);
    }
};

/// Reads the controller's state at steps 6, 7 and 9, and sets triggers at step 6 or step 9.
class StepProbe final : public Component {
public:
    Animator* animator = nullptr;
    Texts set_in_update;
    Texts set_in_late_update;
    Texts seen;

    // Never returns. It waits before each note, so it adds one "step7" per frame, between the
    // notes of update() and late_update().
    Routine watch_step_seven() {
        for (;;) {
            co_await next_frame();
            note("step7");
        }
    }

protected:
    void update() override {
        note("step6");
        // Set after the note, so "step6" shows the state from before this frame's triggers.
        set_all(set_in_update);
    }
    void late_update() override {
        note("step9");
        set_all(set_in_late_update);
    }

private:
    void note(const char* step) {
        seen.push_back(std::string(step) + ":" + std::string(animator->current_state()));
    }
    // Empties the list it is given, so a trigger handed to the probe is set in one frame only.
    // Without that, a test stepping two frames would set it again in the second.
    void set_all(Texts& triggers) {
        for (const std::string& t : triggers)
            animator->set_trigger(t);
        triggers.clear();
    }
};

/// "Hero" under "Holder": Idle (entry), Run and Die, each telling `note`. Idle -Run-> Run,
/// Run -Stop-> Idle, Run -Again-> Run, and Die from any state.
struct AnimatedScene {
    TestWorld w;
    SceneObject* holder = nullptr;
    SceneObject* hero = nullptr;
    Animator* animator = nullptr;
    EntryNote* note = nullptr;
    StepProbe* probe = nullptr;

    AnimatedScene() {
        // Loading already runs frame 1 with its animation step: the tests find "Idle@1" without
        // stepping. The first step_frames(1) after it is therefore frame 2.
        w.load_scene("Animated", [this](SceneBuilder& b) {
            holder = &b.object("Holder");
            hero = &b.object("Hero", holder);
            // Must come before the states are filled in, because each state takes a weak reference
            // to this script.
            note = &hero->add_component<EntryNote>();
            animator = &hero->add_component<Animator>();
            // All three states share one script, so `entries` is a single list in the order the
            // states were entered.
            for (const char* state : {"Idle", "Run", "Die"})
                animator->states.push_back(AnimatorState{state, {WeakRef<AnimationStateScript>(note)}});
            // Columns are the source state, whether any state is a source, the target state and
            // the trigger. The any-state row leaves its source name empty.
            animator->transitions = {
                {"Idle", false, "Run", "Run"},
                {"Run", false, "Idle", "Stop"},
                {"Run", false, "Run", "Again"},
                {"", true, "Die", "Die"},
            };
            probe = &b.object("Probe").add_component<StepProbe>();
            probe->animator = animator;
        });
        probe->start_routine(probe->watch_step_seven());
        // Drops what was noted while loading, so the expected lists begin with frame 2.
        probe->seen.clear();
    }
};

TEST(Animator, EntersItsEntryStateAtTheFirstAnimationStep) {
    AnimatedScene s;
    EXPECT_EQ(s.note->entries, Texts{"Idle@1"});
    EXPECT_EQ(s.animator->current_state(), "Idle");
}

TEST(Animator, ATriggerSetInUpdateIsConsumedAtStepEightOfThatFrame) {
    AnimatedScene s;
    s.probe->set_in_update = {"Run"};
    s.w.step_frames(1);
    // Update sets "Run" at step 6, the routine still sees Idle at step 7, step 8 takes the
    // transition, and late update sees Run at step 9.
    EXPECT_EQ(s.probe->seen, (Texts{"step6:Idle", "step7:Idle", "step9:Run"}));
    EXPECT_EQ(s.note->entries, (Texts{"Idle@1", "Run@2"}));
}

TEST(Animator, ATriggerSetInLateUpdateWaitsForTheNextFramesStepEight) {
    AnimatedScene s;
    s.probe->set_in_late_update = {"Run"};
    s.w.step_frames(1);
    // Step 9 comes after frame 2's animation step, so "Run" stays pending through frame 2 and is
    // taken at step 8 of frame 3.
    EXPECT_EQ(s.probe->seen, (Texts{"step6:Idle", "step7:Idle", "step9:Idle"}));
    s.w.step_frames(1);
    EXPECT_EQ(s.probe->seen,
              (Texts{"step6:Idle", "step7:Idle", "step9:Idle", "step6:Idle", "step7:Idle", "step9:Run"}));
    EXPECT_EQ(s.note->entries, (Texts{"Idle@1", "Run@3"}));
}

struct TriggerCase {
    // One inner list per frame; an empty one steps a frame with no trigger, which shows that
    // nothing left over fires later.
    std::vector<Texts> frames;  // triggers set before each frame, from frame 2 on
    Texts entries_after_entry;  // entries after "Idle@1"
    const char* final_state;
    const char* why;
};

TEST(Animator, TakesATransitionPerTriggerAndTellsEveryEntry) {
    // For {"Run", "Stop"} in one frame, Idle goes to Run and then Run to Idle, giving "Run@2" and
    // "Idle@2". In the reverse order "Stop" is tried from Idle, finds no transition and is gone
    // before "Run" is taken.
    const TriggerCase cases[] = {
        {{{"Run"}, {"Stop"}, {"Run"}}, {"Run@2", "Idle@3", "Run@4"}, "Run", "one entry per transition"},
        {{{"Run"}, {"Again"}, {"Again"}},
         {"Run@2", "Run@3", "Run@4"},
         "Run",
         "a transition into itself re-enters"},
        {{{"Die"}, {"Die"}}, {"Die@2", "Die@3"}, "Die", "any state includes the state it leads to"},
        {{{"Stop"}, {"Run"}, {}}, {"Run@3"}, "Run", "a trigger with no way out is dropped, not kept"},
        {{{"Run", "Stop"}}, {"Run@2", "Idle@2"}, "Idle", "two triggers in one frame, in the order set"},
        {{{"Stop", "Run"}}, {"Run@2"}, "Run", "the first of two has no way out of the entry state"},
        {{{"Run", "Run"}}, {"Run@2"}, "Run", "a trigger set twice is one trigger"},
        {{{"Die", "Run"}}, {"Die@2"}, "Die", "no way out of the state the first one reached"},
        {{{"Run"}, {"Die"}}, {"Run@2", "Die@3"}, "Die", "any-state transitions from every state"},
    };
    for (const TriggerCase& c : cases) {
        SCOPED_TRACE(c.why);
        // A new scene per case restarts the frame count, so every expected list can count from
        // "Idle@1".
        AnimatedScene s;
        for (const Texts& triggers : c.frames) {
            for (const std::string& t : triggers)
                s.animator->set_trigger(t);
            s.w.step_frames(1);
        }
        Texts expected{"Idle@1"};
        expected.insert(expected.end(), c.entries_after_entry.begin(), c.entries_after_entry.end());
        EXPECT_EQ(s.note->entries, expected);
        EXPECT_EQ(s.animator->current_state(), c.final_state);
        // A trigger that some transition names is dropped silently when the current state has no
        // way out on it. Only a trigger that no transition names, or one leading to an unknown
        // state, is logged.
        EXPECT_TRUE(s.w.log_texts(LogLevel::Warning).empty());
    }
}

struct StopCase {
    std::function<void(AnimatedScene&, bool)> running;  // false stops the controller, true lets it run again
    const char* why;
};

TEST(Animator, ANotRunningControllerGetsNoHookAndStartsOverWhenItRunsAgain) {
    const StopCase cases[] = {
        {[](AnimatedScene& s, bool on) { s.animator->set_enabled(on); }, "controller disabled"},
        {[](AnimatedScene& s, bool on) { s.hero->set_active(on); }, "its object deactivated"},
        {[](AnimatedScene& s, bool on) { s.holder->set_active(on); }, "an ancestor deactivated"},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.why);
        AnimatedScene s;
        s.animator->set_trigger("Run");
        s.w.step_frames(1);
        // Still pending when the controller is stopped, so it tests that stopping discards
        // triggers as well as refusing new ones.
        s.animator->set_trigger("Stop");  // consumed only if the controller still ran at step 8
        c.running(s, false);
        s.animator->set_trigger("Die");  // ignored: not running
        s.w.step_frames(1);
        EXPECT_EQ(s.note->entries, (Texts{"Idle@1", "Run@2"}));
        EXPECT_EQ(s.animator->current_state(), "");
        c.running(s, true);
        s.w.step_frames(1);
        // Frame 3 passes while stopped, and frame 4 enters Idle again rather than resuming Run.
        // Had "Die" been kept, "Die@4" would follow.
        EXPECT_EQ(s.note->entries, (Texts{"Idle@1", "Run@2", "Idle@4"}));
        EXPECT_EQ(s.animator->current_state(), "Idle");
    }
}

TEST(Animator, ADisabledStateScriptIsPassedByWhileTheStateStillChanges) {
    AnimatedScene s;
    // Disabled only after loading, which is why "Idle@1" is still in the list.
    s.note->set_enabled(false);
    s.animator->set_trigger("Run");
    s.w.step_frames(1);
    EXPECT_EQ(s.animator->current_state(), "Run");
    EXPECT_EQ(s.note->entries, Texts{"Idle@1"});
}

TEST(Animator, ATriggerSetByAStateScriptWaitsForTheNextFrame) {
    AnimatedScene s;
    // Runs inside step 8 of frame 2, on entering Run. "Stop" is not taken in that same step, so
    // Run lasts until frame 3.
    s.note->then = [](Animator& animator) {
        if (animator.current_state() == "Run") animator.set_trigger("Stop");
    };
    s.animator->set_trigger("Run");
    s.w.step_frames(1);
    EXPECT_EQ(s.animator->current_state(), "Run");
    s.w.step_frames(1);
    EXPECT_EQ(s.note->entries, (Texts{"Idle@1", "Run@2", "Idle@3"}));
}

TEST(Animator, AStateScriptThatStopsItsControllerEndsTheStep) {
    AnimatedScene s;
    s.note->then = [](Animator& animator) {
        if (animator.current_state() == "Run") animator.set_enabled(false);
    };
    s.animator->set_trigger("Run");
    // Pending behind "Run" when Run's hook disables the controller. If the step went on, "Die@2"
    // would be noted too.
    s.animator->set_trigger("Die");
    s.w.step_frames(1);
    EXPECT_EQ(s.note->entries, (Texts{"Idle@1", "Run@2"}));
}

TEST(Animator, TriggersAreConsumedAtTimeScaleZero) {
    AnimatedScene s;
    // With time stopped, frames still run their animation step, so a paused game can change
    // states.
    s.w.context().time_scale = 0.0f;
    s.animator->set_trigger("Run");
    s.w.step_frames(1);
    EXPECT_EQ(s.animator->current_state(), "Run");
}

struct AuthoringFault {
    const char* trigger;
    const char* warning;
};

TEST(Animator, AuthoringFaultsAreLoggedAndChangeNothing) {
    const AuthoringFault cases[] = {
        {"Jump", "Animator of 'Hero' has no transition on trigger 'Jump'; it is ignored"},
        {"Fly", "Animator of 'Hero' has no state 'Fly' for trigger 'Fly'; the trigger is dropped"},
    };
    for (const AuthoringFault& c : cases) {
        SCOPED_TRACE(c.trigger);
        AnimatedScene s;
        // Leads to a state that is not in the list. It is added in the "Jump" case too, where
        // exactly one warning is expected, so the broken transition is logged when its trigger is
        // consumed and not before.
        s.animator->transitions.push_back({"Idle", false, "Fly", "Fly"});
        s.animator->set_trigger(c.trigger);
        s.w.step_frames(1);
        EXPECT_EQ(s.w.log_texts(LogLevel::Warning), Texts{c.warning});
        EXPECT_EQ(s.animator->current_state(), "Idle");
        EXPECT_EQ(s.note->entries, Texts{"Idle@1"});
    }
}

TEST(Animator, ACopyTellsItsOwnStateScripts) {
    AnimatedScene s;
    SceneObject& copy = s.w.world().instantiate(*s.hero, Vec3{}, Quat{});
    auto* copied = copy.get_component<Animator>();
    auto* copied_note = copy.get_component<EntryNote>();
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied_note, nullptr);
    copied->set_trigger("Run");
    s.w.step_frames(1);
    // The copy is made after frame 1, so it enters Idle at frame 2 and takes "Run" in the same
    // step: a trigger set before the first entry is kept.
    EXPECT_EQ(copied_note->entries, (Texts{"Idle@2", "Run@2"}));
    // The copied states refer to the copy's own script; had they kept the original's, both new
    // entries would land here.
    EXPECT_EQ(s.note->entries, Texts{"Idle@1"});
}

}  // namespace
}  // namespace hero_city
