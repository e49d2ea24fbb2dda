// One frame's steps in their order, and what a frozen clock skips.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "platform/services/device.h"
#include "support/hook_trace.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

using Entries = std::vector<std::string>;

/// A service step that writes its name into the trace.
class StepProbe final : public FrameStepHook {
public:
    // Keeps a reference to the trace and a bare pointer to the name, so both must outlive the
    // probe. The fixture passes its own trace and string literals.
    StepProbe(HookTrace& trace, const char* name) : trace_(trace), name_(name) {}
    void run_step(World&, double dt) override {
        trace_.add(name_, "step");
        last_dt = dt;
    }
    // Starts below zero, so a step that never ran can't be mistaken for one that got an interval
    // of 0.
    double last_dt = -1.0;

private:
    HookTrace& trace_;
    const char* name_;
};

// Traces three things that Tracer entries don't show: a routine resuming, a scheduled call running
// and the end of a doomed object. Each has its own label, so its place in the frame can be read
// from the list.
class RoutineAndCall final : public Component {
public:
    HookTrace* trace = nullptr;
    Routine every_frame() {
        for (;;) {
            // The wait comes before the entry, so starting the routine traces nothing; its first
            // entry belongs to a later resume.
            co_await next_frame();
            trace->add("Routine", "resume");
        }
    }
    void called() { trace->add("Call", "run"); }
    void on_destroy() override { trace->add("Doomed", "on_destroy"); }
};

// Puts a probe on five of the frame's steps and loads a scene with one traced object and one
// RoutineAndCall. Every test then starts with an empty trace, so the entries it compares come from
// its own frames.
class FrameSteps : public ::testing::Test {
protected:
    void SetUp() override {
        w.world().set_step_hook(FrameStep::Actions, &actions);
        w.world().set_step_hook(FrameStep::WidgetInput, &widgets);
        w.world().set_step_hook(FrameStep::Physics, &physics);
        w.world().set_step_hook(FrameStep::Animation, &animation);
        w.world().set_step_hook(FrameStep::Drawing, &drawing);
        w.load_scene("Test", [this](SceneBuilder& b) {
            b.object("A").add_component<Tracer>(trace, "A");
            extra = &b.object("Extra").add_component<RoutineAndCall>();
            extra->trace = &trace;
        });
        extra->start_routine(extra->every_frame());
        // Drops what loading the scene has traced through the probes and the hooks of A.
        trace.clear();
    }
    // Takes the probes off the world again, so no step can reach them once the test is over.
    void TearDown() override {
        for (FrameStep s : {FrameStep::Actions, FrameStep::WidgetInput, FrameStep::Physics,
                            FrameStep::Animation, FrameStep::Drawing})
            w.world().set_step_hook(s, nullptr);
    }
    // Declared before the world and therefore destroyed after it, because on_destroy hooks may
    // still write here while the world goes down.
    HookTrace trace;
    StepProbe actions{trace, "Actions"}, widgets{trace, "Widgets"}, physics{trace, "Physics"},
        animation{trace, "Animation"}, drawing{trace, "Drawing"};
    TestWorld w;
    RoutineAndCall* extra = nullptr;
};

TEST_F(FrameSteps, RunInTheirFixedOrder) {
    w.context().main_thread_queue().post([this] { trace.add("HandOver", "event"); });
    // A delay of zero still waits for the step for calls: the entry appears after the updates and
    // the routine, not at this line.
    extra->schedule_call(&RoutineAndCall::called, 0.0);
    // The delay is one frame long, so the object falls due in the single frame stepped below. Its
    // routine and call still run before on_destroy.
    w.world().destroy(extra->object(), 1.0 / 60.0);
    // The object wakes as soon as its component is added; the clear that follows removes those
    // entries and leaves its start for the frame.
    w.world().create_object("Late").add_component<Tracer>(trace, "Late");
    trace.clear();
    w.step_frames(1);
    // Starts come before physics, so Late takes part in its first frame from the physics step on.
    // Doomed objects go after the late updates and before drawing, so they are no longer drawn.
    EXPECT_EQ(trace.entries,
              (Entries{"Actions.step", "HandOver.event", "Widgets.step", "Late.start", "Physics.step",
                       "A.update", "Late.update", "Routine.resume", "Call.run", "Animation.step",
                       "A.late_update", "Late.late_update", "Doomed.on_destroy", "Drawing.step"}));
    EXPECT_DOUBLE_EQ(physics.last_dt, TestWorld::kFrameSeconds);
}

TEST_F(FrameSteps, FrozenTimeSkipsPhysicsButNotUpdatesOrOneFrameWaits) {
    w.context().time_scale = 0.0f;
    const double before = w.world().time();
    w.step_frames(1);
    EXPECT_EQ(trace.entries, (Entries{"Actions.step", "Widgets.step", "A.update", "Routine.resume",
                                      "Animation.step", "A.late_update", "Drawing.step"}));
    EXPECT_EQ(w.world().delta_time(), 0.0);
    EXPECT_EQ(w.world().time(), before);
    // Real time runs on even though the scale holds game time still.
    EXPECT_GT(w.world().real_time(), 0.0);
}

TEST_F(FrameSteps, AnIntervalThatIsNotFiniteOrIsNegativeIsRefused) {
    struct IntervalCase {
        double interval;
        const char* warning;
    };
    const IntervalCase cases[] = {
        {std::numeric_limits<double>::infinity(),
         "Frame interval of Infinity s refused; the frame runs with 0 s"},
        {-std::numeric_limits<double>::infinity(),
         "Frame interval of -Infinity s refused; the frame runs with 0 s"},
        {std::numeric_limits<double>::quiet_NaN(),
         "Frame interval of NaN s refused; the frame runs with 0 s"},
        {-0.5, "Frame interval of -0.5 s refused; the frame runs with 0 s"},
    };
    // First due after 0.5 s of game time and then every 0.5 s. An infinite or NaN interval added
    // to the clock would spoil that due time for good.
    extra->schedule_repeating_call(&RoutineAndCall::called, 0.5, 0.5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        w.log().clear();
        trace.clear();
        const double time = w.world().time();
        const double real_time = w.world().real_time();
        // Steps the world directly, because step_frames leaves no room to choose the interval.
        w.world().step(c.interval);
        EXPECT_EQ(w.log_texts(LogLevel::Warning), std::vector<std::string>{c.warning});
        EXPECT_EQ(w.world().time(), time);
        EXPECT_EQ(w.world().real_time(), real_time);
        EXPECT_EQ(w.world().delta_time(), 0.0);
        EXPECT_EQ(w.world().unscaled_delta_time(), 0.0);
        // The frame still runs, as a frozen one does: updates and one-frame waits, no physics, no calls.
        EXPECT_EQ(trace.entries, (Entries{"Actions.step", "Widgets.step", "A.update", "Routine.resume",
                                          "Animation.step", "A.late_update", "Drawing.step"}));
    }
    // Game time stayed finite, so the repeating call keeps its pace afterwards.
    trace.clear();
    // The refused frames added nothing, so these 0.5 s bring the call to its first due time
    // exactly once; the next would be at 1.0 s.
    w.step_seconds(0.5);
    EXPECT_EQ(std::count(trace.entries.begin(), trace.entries.end(), "Call.run"), 1);

    // A time scale that makes the scaled interval infinite is refused the same way.
    w.log().clear();
    // The interval itself is valid this time. It is 1/60 times infinity that gives an infinite
    // game step, so the warning names the scale and not the interval.
    w.context().time_scale = std::numeric_limits<float>::infinity();
    const double time = w.world().time();
    w.world().step(TestWorld::kFrameSeconds);
    EXPECT_EQ(w.log_texts(LogLevel::Warning),
              std::vector<std::string>{"Time scale Infinity refused; the frame runs with 0 s"});
    EXPECT_EQ(w.world().time(), time);
    EXPECT_EQ(w.world().delta_time(), 0.0);
}

TEST(Input, KeyGoesDownForOneFrameAndUpWhenReleased) {
    TestWorld w;
    w.step_frames(1);
    InputState& input = w.world().input();
    w.hold_key(Key::H);
    EXPECT_FALSE(input.key(Key::H)) << "held keys take effect at the next input step";
    w.step_frames(1);
    EXPECT_TRUE(input.key_down(Key::H));
    EXPECT_TRUE(input.key(Key::H));
    w.step_frames(1);
    EXPECT_FALSE(input.key_down(Key::H));
    EXPECT_TRUE(input.key(Key::H));
    w.release_key(Key::H);
    w.step_frames(1);
    EXPECT_TRUE(input.key_up(Key::H));
    EXPECT_FALSE(input.key(Key::H));
    // Unlike hold_key, this needs no release: the key is down in the next frame and up in the one
    // after.
    w.press_key(Key::Escape);
    w.step_frames(1);
    EXPECT_TRUE(input.key_down(Key::Escape));
    w.step_frames(1);
    EXPECT_TRUE(input.key_up(Key::Escape));
}

TEST(Input, ABackKeyHoldFromBeforeASceneChangeIsNoPressInTheNewScene) {
    TestWorld w;
    w.world().register_scene("Next", [](SceneBuilder& b) { b.object("Empty"); });
    InputState& input = w.world().input();
    w.hold_key(Key::Escape);
    // H is held in the same way for comparison. It shows that the load masks the back key alone
    // and doesn't clear the whole input state.
    w.hold_key(Key::H);
    w.step_frames(1);
    ASSERT_TRUE(input.key_down(Key::Escape));
    w.world().load_scene("Next");
    // Three frames are checked because the mask must last as long as the key is held, not just
    // through the frame that loads the scene.
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        w.step_frames(1);
        EXPECT_FALSE(input.key(Key::Escape));
        EXPECT_FALSE(input.key_down(Key::Escape));
        EXPECT_FALSE(input.key_up(Key::Escape));
        EXPECT_TRUE(input.key(Key::H)) << "other keys held through a load go on counting";
    }
    // This release ends the old hold. It must not show as key_up, yet it must lift the mask so
    // that the next press counts.
    w.release_key(Key::Escape);
    w.step_frames(1);
    EXPECT_FALSE(input.key_up(Key::Escape)) << "the old scene's hold ends unseen";
    w.hold_key(Key::Escape);
    w.step_frames(1);
    EXPECT_TRUE(input.key_down(Key::Escape)) << "a new press counts";
    EXPECT_TRUE(input.key(Key::Escape));
}

/// Asks the device to quit in the update of frame `quit_in_frame`, and counts its late updates.
class Quitter final : public Component {
public:
    std::uint64_t quit_in_frame = 0;
    int late_updates = 0;
    void update() override {
        if (world().frame_count() == quit_in_frame) world().context().device().quit();
    }
    void late_update() override { ++late_updates; }
};

TEST(Quit, TheFrameInWhichQuitIsAskedIsTheLast) {
    TestWorld w;
    Quitter* quitter = nullptr;
    w.load_scene("Test", [&](SceneBuilder& b) { quitter = &b.object("Quitter").add_component<Quitter>(); });
    // Two frames ahead, so the first step below is an ordinary one and the second makes the
    // request from inside an update.
    quitter->quit_in_frame = w.world().frame_count() + 2;
    const std::uint64_t last = quitter->quit_in_frame;
    const int before = quitter->late_updates;
    EXPECT_TRUE(w.world().step(TestWorld::kFrameSeconds));
    EXPECT_TRUE(w.world().step(TestWorld::kFrameSeconds)) << "the frame that asks runs to its end";
    // Both frames reached their late updates, so a request made in update doesn't cut the frame
    // short.
    EXPECT_EQ(quitter->late_updates, before + 2);
    // The step reports false and runs nothing: the frame count and the late updates stay where
    // they were, even after ten more tries.
    EXPECT_FALSE(w.world().step(TestWorld::kFrameSeconds));
    w.step_frames(10);
    EXPECT_EQ(w.world().frame_count(), last);
    EXPECT_EQ(quitter->late_updates, before + 2);
}

}  // namespace
}  // namespace hero_city
