// Timed routines: when each kind of wait ends, and what stops a routine.
#include <gtest/gtest.h>

#include "platform/core/component.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

// Steps a test world frame by frame and checks in which frame each wait ends, in what order
// routines resume and what ends them. Waiter runs a single wait from a chosen step of the frame,
// and the table test builds a new world for each case. Sequencer's routines append to its lists as
// they resume, so the lists show both order and timing. The RoutineOwnership tests start routines
// on it from outside, stop, deactivate or destroy something, step on and compare.
enum class StartStep { Start, Update, LateUpdate, ScheduledCall };

/// Starts one routine from the chosen step of frame 1 and records the frame its wait ended in.
class Waiter final : public Component {
public:
    StartStep from = StartStep::Start;
    WaitFor wait;
    // Zero means not started yet, which begin relies on; the first frame is 1.
    std::uint64_t started_in_frame = 0;
    std::uint64_t resumed_in_frame = 0;
    int steps_done = 0;

    // The wait is passed by value, so the coroutine keeps its own copy while suspended.
    Routine wait_once(WaitFor w) {
        started_in_frame = world().frame_count();
        co_await w;
        resumed_in_frame = world().frame_count();
        ++steps_done;
    }
    void begin() {
        // update and late_update call this every frame; without the check each frame would start
        // another routine and overwrite the recorded frames.
        if (started_in_frame == 0) start_routine(wait_once(wait));
    }

protected:
    void start() override {
        if (from == StartStep::Start) begin();
        // A delay of zero still runs in frame 1, but from the scheduled-call step, so the wait
        // begins later in the frame than one begun in start.
        if (from == StartStep::ScheduledCall) schedule_call(&Waiter::begin, 0.0);
    }
    void update() override {
        if (from == StartStep::Update) begin();
    }
    void late_update() override {
        if (from == StartStep::LateUpdate) begin();
    }
};

struct ResumeCase {
    WaitFor wait;
    StartStep from;
    float time_scale;
    int frames_later;  // -1: never within 200 frames
    const char* why;
};

TEST(Routines, WaitEndsInTheFrameTheRulesGive) {
    // Frames are the wait divided by the scaled step: 0.2 s * 60 = 12, and 1 s at half speed is
    // 120. As a double, 0.2f is about 0.200000003, so a strict comparison after 12 steps would
    // slip to a 13th; the float rows require that it does not.
    const ResumeCase cases[] = {
        {next_frame(), StartStep::Start, 1.0f, 1, "one-frame wait from start"},
        {next_frame(), StartStep::Update, 1.0f, 1, "one-frame wait from update"},
        {next_frame(), StartStep::LateUpdate, 1.0f, 1, "one-frame wait from late update"},
        {next_frame(), StartStep::ScheduledCall, 1.0f, 1, "one-frame wait begun in step 7"},
        {wait_seconds(0.0), StartStep::Update, 1.0f, 1, "zero seconds is one frame"},
        {wait_seconds(-2.0), StartStep::Update, 1.0f, 1, "negative seconds is one frame"},
        {wait_seconds(0.2), StartStep::Start, 1.0f, 12, "0.2 s at 1/60 s"},
        {wait_seconds(0.2), StartStep::LateUpdate, 1.0f, 12, "0.2 s begun after the routine step"},
        {wait_seconds(1.0), StartStep::Update, 1.0f, 60, "one second"},
        {wait_seconds(0.2f), StartStep::Start, 1.0f, 12, "0.2 s authored as a float, a hair above 0.2"},
        {wait_seconds(0.1f), StartStep::Update, 1.0f, 6, "0.1 s authored as a float"},
        {wait_seconds(0.7f), StartStep::Update, 1.0f, 42, "0.7 s authored as a float"},
        {wait_seconds(0.001), StartStep::Update, 1.0f, 1, "never before the next frame"},
        {wait_seconds(1.0), StartStep::Update, 0.5f, 120, "half speed doubles the frames"},
        {wait_seconds(0.2), StartStep::Update, 0.0f, -1, "game time frozen"},
        {next_frame(), StartStep::Update, 0.0f, 1, "one-frame waits go on when frozen"},
        {wait_real_seconds(0.2), StartStep::Update, 0.0f, 12, "real time goes on when frozen"},
        {wait_real_seconds(0.5), StartStep::Update, 2.0f, 30, "real time ignores the scale"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TestWorld w;
        // Set before the scene loads so that frame 1 already runs at this scale.
        w.context().time_scale = c.time_scale;
        Waiter* waiter = nullptr;
        w.load_scene("Test", [&](SceneBuilder& b) {
            waiter = &b.object("W").add_component<Waiter>();
            // Both fields must be filled in before start runs, since start reads them.
            waiter->from = c.from;
            waiter->wait = c.wait;
        });
        // Well past the longest expected wait of 120 frames, so a case that resumes late still
        // records a frame to compare.
        w.step_frames(200);
        ASSERT_EQ(waiter->started_in_frame, 1u);
        if (c.frames_later < 0) {
            EXPECT_EQ(waiter->steps_done, 0);
        } else {
            EXPECT_EQ(waiter->resumed_in_frame, 1u + static_cast<std::uint64_t>(c.frames_later));
        }
    }
}

/// Records the order in which its routines resume.
class Sequencer final : public Component {
public:
    std::vector<std::string> order;
    std::vector<std::uint64_t> frames;

    // The name is taken by value because the coroutine outlives the call; a reference to the
    // caller's temporary string would dangle after the first wait. One entry is added per wait, so
    // two waits begun in frame 1 note frames 2 and 3.
    Routine named(std::string name, int waits) {
        for (int i = 0; i < waits; ++i) {
            co_await next_frame();
            order.push_back(name);
            frames.push_back(world().frame_count());
        }
    }
    Routine waits_then_notes(std::string name, WaitFor wait) {
        co_await wait;
        order.push_back(name);
        frames.push_back(world().frame_count());
    }
    /// Stops every routine of `other` when it resumes.
    Routine stops_other(Sequencer* other) {
        co_await next_frame();
        order.push_back("stopper");
        // Both sides wait in the same frame, so this can hit routines that are already due but
        // have not resumed yet.
        other->stop_all_routines();
    }
    Routine stops_itself() {
        co_await next_frame();
        order.push_back("before stop");
        // The coroutine is still executing here, so its frame must stay alive until the next
        // co_await; only then may it be dropped.
        stop_all_routines();
        order.push_back("after stop");  // the running step finishes
        co_await next_frame();
        order.push_back("never");
    }
    Routine deactivates_own_object() {
        co_await next_frame();
        // Deactivation stops this routine from within, under the same rule as stops_itself: the
        // current step runs to its next wait.
        object().set_active(false);
        order.push_back("finished its step");
        co_await next_frame();
        order.push_back("never");
    }
};

class RoutineOwnership : public ::testing::Test {
protected:
    void SetUp() override {
        // Frame 1 has passed when this returns, so a test's first step_frames(1) reaches frame 2.
        w.load_scene("Test", [&](SceneBuilder& b) { seq = &b.object("S").add_component<Sequencer>(); });
    }
    TestWorld w;
    Sequencer* seq = nullptr;
};

TEST_F(RoutineOwnership, RoutinesResumeInTheOrderTheirWaitsBegan) {
    // "b" starts before "a", so sorting by name could not produce the expected order.
    seq->start_routine(seq->named("b", 2));
    seq->start_routine(seq->named("a", 2));
    w.step_frames(3);
    EXPECT_EQ(seq->order, (std::vector<std::string>{"b", "a", "b", "a"}));
    // A wait begun in step 7 is never looked at again in the same step.
    EXPECT_EQ(seq->frames, (std::vector<std::uint64_t>{2, 2, 3, 3}));
    // Routines that ran to their end no longer count as running.
    EXPECT_EQ(seq->running_routines(), 0u);
}

TEST_F(RoutineOwnership, DeactivationEndsRoutinesForGoodButDisablingDoesNot) {
    seq->start_routine(seq->named("x", 5));
    seq->set_enabled(false);
    w.step_frames(1);
    // One resume happened although the component is disabled; only the deactivation below ends the
    // routine.
    EXPECT_EQ(seq->order.size(), 1u);
    seq->object().set_active(false);
    EXPECT_EQ(seq->running_routines(), 0u);
    seq->object().set_active(true);
    w.step_frames(5);
    // Four waits were still to come, yet reactivating the object brings none of them back.
    EXPECT_EQ(seq->order.size(), 1u);
}

TEST_F(RoutineOwnership, RoutineThatStopsItselfFinishesItsStep) {
    seq->start_routine(seq->stops_itself());
    seq->start_routine(seq->named("other", 3));
    w.step_frames(4);
    // "other" was due in the same frame but started second, so stop_all_routines ended it before
    // its first entry.
    EXPECT_EQ(seq->order, (std::vector<std::string>{"before stop", "after stop"}));
    EXPECT_EQ(seq->running_routines(), 0u);
}

TEST_F(RoutineOwnership, RoutineThatDeactivatesItsObjectFinishesItsStep) {
    seq->start_routine(seq->deactivates_own_object());
    w.step_frames(3);
    EXPECT_EQ(seq->order, (std::vector<std::string>{"finished its step"}));
    EXPECT_EQ(seq->running_routines(), 0u);
}

TEST_F(RoutineOwnership, StoppingOneRoutineLeavesTheOthers) {
    RoutineId first = seq->start_routine(seq->named("first", 2));
    seq->start_routine(seq->named("second", 2));
    seq->stop_routine(first);
    w.step_frames(3);
    EXPECT_EQ(seq->order, (std::vector<std::string>{"second", "second"}));
}

TEST_F(RoutineOwnership, StartOnAnInactiveObjectIsRefusedWithAnError) {
    seq->object().set_active(false);
    // A refused start returns an id that tests as false.
    EXPECT_FALSE(seq->start_routine(seq->named("refused", 1)));
    EXPECT_EQ(w.log_texts(LogLevel::Error),
              std::vector<std::string>{"Routine not started: the object 'S' is inactive"});
    seq->object().set_active(true);
    w.step_frames(2);
    // The refused routine is not kept for later: activating the object does not start it.
    EXPECT_TRUE(seq->order.empty());
}

TEST_F(RoutineOwnership, DestructionEndsRoutines) {
    seq->start_routine(seq->named("x", 10));
    w.world().destroy(seq->object());
    // Waits were still pending; a routine that survived would resume on a destroyed component. For
    // the same reason `seq` is not used after the destroy.
    w.step_frames(3);
    EXPECT_EQ(w.find_any("S"), nullptr);
}

TEST_F(RoutineOwnership, WaitsOfEveryKindDueInOneFrameResumeInTheOrderTheyBegan) {
    // All due in frame 2 at 1/60 s steps, begun in an order that neither the kind nor the length
    // of the waits gives.
    seq->start_routine(seq->waits_then_notes("real", wait_real_seconds(1.0 / 60.0)));
    seq->start_routine(seq->waits_then_notes("frame", next_frame()));
    seq->start_routine(seq->waits_then_notes("game long", wait_seconds(1.0 / 60.0)));
    seq->start_routine(seq->waits_then_notes("zero", wait_seconds(0.0)));
    seq->start_routine(seq->waits_then_notes("game short", wait_seconds(0.001)));
    // Two steps long, so it must still be waiting after the first step and end in frame 3.
    seq->start_routine(seq->waits_then_notes("later", wait_seconds(2.0 / 60.0)));
    w.step_frames(1);
    EXPECT_EQ(seq->order, (std::vector<std::string>{"real", "frame", "game long", "zero", "game short"}));
    w.step_frames(1);
    EXPECT_EQ(seq->order.back(), "later");
    EXPECT_EQ(seq->frames, (std::vector<std::uint64_t>{2, 2, 2, 2, 2, 3}));
}

TEST_F(RoutineOwnership, ARoutineStoppedByAnEarlierOneDueInTheSameFrameDoesNotResume) {
    Sequencer* other = &w.world().create_object("Other").add_component<Sequencer>();
    // Started first, so it resumes first in frame 2. Both of the other component's waits, one
    // timed and one for a frame, are due in that frame and must be dropped.
    seq->start_routine(seq->stops_other(other));
    other->start_routine(other->waits_then_notes("timed", wait_seconds(0.001)));
    other->start_routine(other->named("frame", 1));
    w.step_frames(3);
    EXPECT_EQ(seq->order, std::vector<std::string>{"stopper"});
    EXPECT_TRUE(other->order.empty());
    EXPECT_EQ(other->running_routines(), 0u);
}

TEST_F(RoutineOwnership, ManyFarWaitsStoppedLeaveTheOthersOnTime) {
    // Stopped waits leave their queue in bulk; the waits still running must not go with them.
    Sequencer* other = &w.world().create_object("Other").add_component<Sequencer>();
    // These waits run from 100 to 299 seconds, so none can end within the half second stepped
    // below.
    for (int i = 0; i < 200; ++i)
        seq->start_routine(seq->waits_then_notes("far", wait_seconds(100.0 + i)));
    other->start_routine(other->waits_then_notes("near", wait_seconds(0.5)));
    other->start_routine(other->waits_then_notes("real", wait_real_seconds(0.5)));
    seq->object().set_active(false);
    EXPECT_EQ(seq->running_routines(), 0u);
    // Half a second is 30 frames; both remaining waits end there, and "near" comes first because
    // it began first.
    w.step_seconds(0.5);
    EXPECT_EQ(other->order, (std::vector<std::string>{"near", "real"}));
    EXPECT_TRUE(seq->order.empty());
}

}  // namespace
}  // namespace hero_city
