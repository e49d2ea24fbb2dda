// Scheduled calls: due times, order, repetition, cancelling, and the frozen clock.
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/component.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

/// Records the frame and the name of every call that runs.
class Caller final : public Component {
public:
    // Frame number of each run, filled in step with `names`, so index i in both describes the same
    // run.
    std::vector<std::uint64_t> frames;
    std::vector<std::string> names;
    int cancel_after_runs = 0;  // 0: never

    void tick() { note("tick"); }
    void tock() { note("tock"); }
    void tick_then_cancel() {
        note("tick");
        // note() has already added this run, so the size is at least 1 here and a setting of 0
        // can't match. With 3, the third run cancels the rest.
        if (static_cast<int>(frames.size()) == cancel_after_runs) cancel_scheduled_calls();
    }
    void schedule_more() {
        note("more");
        schedule_call(&Caller::tock, 0.0);  // during the call step: next frame
    }
    void book_then_cancel() {
        note("book");
        schedule_call(&Caller::tock, 0.0);
        cancel_scheduled_calls();  // also the one just booked
    }
    Routine books_from_a_routine() {
        co_await next_frame();
        note("routine");
        schedule_call(&Caller::tock, 0.0);  // step 7 has begun: next frame
    }

private:
    void note(const char* name) {
        frames.push_back(world().frame_count());
        names.push_back(name);
    }
};

// Gives each test its own world with one Caller on object "C". Tests book calls on it, step time,
// then read its two lists. Unless a test passes its own step to world().step(), a frame is 1/60 s,
// so delays turn into frame counts: 0.5 s is 30 frames.
class ScheduledCalls : public ::testing::Test {
protected:
    void SetUp() override {
        w.load_scene("Test", [&](SceneBuilder& b) { caller = &b.object("C").add_component<Caller>(); });
    }
    std::uint64_t now() { return w.world().frame_count(); }
    TestWorld w;
    Caller* caller = nullptr;
};

TEST_F(ScheduledCalls, OnceAfterADelayRunsInTheFrameTheDelayIsReached) {
    const std::uint64_t scheduled = now();
    caller->schedule_call(&Caller::tick, 0.5);
    // Steps far beyond frame 30, so that a second, unwanted run would also show up.
    w.step_frames(100);
    EXPECT_EQ(caller->frames, std::vector<std::uint64_t>{scheduled + 30});
    EXPECT_FALSE(caller->has_scheduled_calls());
}

TEST_F(ScheduledCalls, DelaysAuthoredAsFloatsKeepTheirDecimalMeaning) {
    // 0.1f and 0.7f lie a hair above 0.1 and 0.7; the calls still run at frames 6 and 42.
    const std::uint64_t scheduled = now();
    // Widened to double, 0.1f is about 0.1000000015, which is 1.5e-9 too much. The 1e-9 due
    // tolerance would not cover that and the call would slip to frame 7, so frame 6 depends on the
    // float being read as the decimal 0.1.
    caller->schedule_call(&Caller::tick, 0.1f);
    caller->schedule_call(&Caller::tock, 0.7f);
    w.step_frames(100);
    EXPECT_EQ(caller->frames, (std::vector<std::uint64_t>{scheduled + 6, scheduled + 42}));
}

TEST_F(ScheduledCalls, OnceASecondRunsEverySixtyFramesExactly) {
    const std::uint64_t scheduled = now();
    // Run k is expected at exactly 60 * (k + 1) frames, even after 6000 steps; rounding errors
    // that added up from run to run would shift a late one by a frame.
    caller->schedule_repeating_call(&Caller::tick, 1.0, 1.0);
    w.step_seconds(100.0);
    ASSERT_EQ(caller->frames.size(), 100u);
    for (std::size_t k = 0; k < caller->frames.size(); ++k)
        EXPECT_EQ(caller->frames[k], scheduled + 60 * (k + 1));
}

TEST_F(ScheduledCalls, EveryDueRunHappensEvenSeveralInOneFrame) {
    caller->schedule_repeating_call(&Caller::tick, 0.0, 0.25);
    // A single long frame has to catch up on each missed interval, with both ends counted: 1.0 /
    // 0.25 + 1 = 5 runs.
    w.world().step(1.0);
    // Runs due at +0, +0.25, +0.5, +0.75 and +1.0 of the scheduling time.
    EXPECT_EQ(caller->frames.size(), 5u);
}

TEST_F(ScheduledCalls, DueCallsRunByDueTimeThenSchedulingOrder) {
    caller->schedule_call(&Caller::tock, 0.1);
    caller->schedule_call(&Caller::tick, 0.05);
    caller->schedule_call(&Caller::tock, 0.05);
    // All three are due in one frame. The 0.1 call was booked first but runs last; the two at 0.05
    // keep their booking order, tick before tock.
    w.world().step(0.2);
    EXPECT_EQ(caller->names, (std::vector<std::string>{"tick", "tock", "tock"}));
}

TEST_F(ScheduledCalls, ZeroDelayRunsThisFrameUnlessScheduledDuringTheCallStep) {
    // Booked from outside the call step, so it runs in the coming frame. The tock it books from
    // inside that step waits one frame more, which keeps zero-delay calls from chaining endlessly
    // within a frame.
    caller->schedule_call(&Caller::schedule_more, 0.0);
    w.step_frames(1);
    EXPECT_EQ(caller->names, std::vector<std::string>{"more"});
    w.step_frames(1);
    EXPECT_EQ(caller->names, (std::vector<std::string>{"more", "tock"}));
    EXPECT_EQ(caller->frames[1], caller->frames[0] + 1);
}

TEST_F(ScheduledCalls, CancelFromInsideARunStopsLaterRuns) {
    caller->cancel_after_runs = 3;
    // An interval of one frame gives one run per step, so ten steps would make ten runs without
    // the cancel in the third.
    caller->schedule_repeating_call(&Caller::tick_then_cancel, 0.0, 1.0 / 60.0);
    w.step_frames(10);
    EXPECT_EQ(caller->frames.size(), 3u);
    EXPECT_FALSE(caller->has_scheduled_calls());
}

TEST_F(ScheduledCalls, DueEdgeIsTheDueTimeLessTheTolerance) {
    // At 1/60 s steps the call scheduled now with delay d is due in frame +k when k/60 >= d - 1e-9.
    struct EdgeCase {
        double delay;
        std::uint64_t frames_later;
        const char* why;
    };
    const EdgeCase cases[] = {
        {10.0 / 60.0, 10, "exactly on a frame"},
        {10.0 / 60.0 + 0.5e-9, 10, "just inside the tolerance"},
        {10.0 / 60.0 + 2e-9, 11, "just past the tolerance"},
        {10.0 / 60.0 - 1e-6, 10, "a hair early"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A new world for each case, so neither the clock nor recorded runs carry over from the
        // case before.
        TestWorld fresh;
        Caller* one = nullptr;
        fresh.load_scene("Edge", [&](SceneBuilder& b) { one = &b.object("C").add_component<Caller>(); });
        const std::uint64_t scheduled = fresh.world().frame_count();
        one->schedule_call(&Caller::tick, c.delay);
        fresh.step_frames(20);
        EXPECT_EQ(one->frames, std::vector<std::uint64_t>{scheduled + c.frames_later});
    }
}

TEST_F(ScheduledCalls, ManyDueInOneFrameRunInDueOrderAcrossRepeatingAndOnceCalls) {
    // Booked out of order; one long frame makes all due. Repeating runs interleave by due time.
    caller->schedule_call(&Caller::tock, 0.9);
    caller->schedule_repeating_call(&Caller::tick, 0.2, 0.3);  // 0.2, 0.5, 0.8
    caller->schedule_call(&Caller::tock, 0.5);                 // ties with run 1: booked later
    caller->schedule_call(&Caller::tock, 0.1);
    // Time reaches 0.85, so the order is tock 0.1, tick 0.2, tick 0.5, tock 0.5, tick 0.8. The
    // call at 0.9 stays queued until the next step reaches 0.95, where the repeating call's next
    // run at 1.1 is not yet due.
    w.world().step(0.85);
    EXPECT_EQ(caller->names, (std::vector<std::string>{"tock", "tick", "tick", "tock", "tick"}));
    w.world().step(0.1);
    EXPECT_EQ(caller->names.back(), "tock");
    EXPECT_EQ(caller->names.size(), 6u);
}

TEST_F(ScheduledCalls, TiesRunInSchedulingOrderWhateverTheirCount) {
    // Enough tied calls that a queue which lost the booking order would show it.
    constexpr int kCalls = 40;
    for (int i = 0; i < kCalls; ++i)
        caller->schedule_call(i % 2 == 0 ? &Caller::tick : &Caller::tock, 0.25);
    w.step_seconds(0.25);
    ASSERT_EQ(caller->names.size(), static_cast<std::size_t>(kCalls));
    for (int i = 0; i < kCalls; ++i)
        EXPECT_EQ(caller->names[static_cast<std::size_t>(i)], i % 2 == 0 ? "tick" : "tock") << i;
}

TEST_F(ScheduledCalls, ZeroDelayFromARoutineRunsTheNextFrame) {
    // The routine resumes a frame later, after that frame's call step has begun, so its zero-delay
    // call lands in the following frame.
    caller->start_routine(caller->books_from_a_routine());
    w.step_frames(3);
    ASSERT_EQ(caller->names, (std::vector<std::string>{"routine", "tock"}));
    EXPECT_EQ(caller->frames[1], caller->frames[0] + 1);
}

TEST_F(ScheduledCalls, CancelInsideARunAlsoDropsCallsBookedInThatRun) {
    caller->schedule_call(&Caller::book_then_cancel, 0.0);
    caller->schedule_call(&Caller::tock, 1.0);
    // Runs past the 1.0 s mark, so the call booked before the cancelling run would show if it had
    // been spared.
    w.step_seconds(2.0);
    EXPECT_EQ(caller->names, std::vector<std::string>{"book"});
    EXPECT_FALSE(caller->has_scheduled_calls());
}

TEST_F(ScheduledCalls, CancellingManyFarAheadLeavesTheRestOnTime) {
    // Cancelled calls leave the queue in bulk; the other component's calls must survive that.
    Caller* other = &w.world().create_object("Other").add_component<Caller>();
    for (int i = 0; i < 100; ++i)
        caller->schedule_call(&Caller::tick, 100.0 + i);
    other->schedule_call(&Caller::tock, 0.5);
    other->schedule_call(&Caller::tock, 200.0);
    // Drops a hundred calls at 100 to 199 s. The other component has one call before that range
    // and one after it, so damage to either end of the queue would be seen.
    caller->cancel_scheduled_calls();
    EXPECT_FALSE(caller->has_scheduled_calls());
    EXPECT_TRUE(other->has_scheduled_calls());
    w.step_seconds(0.5);
    EXPECT_EQ(other->names, std::vector<std::string>{"tock"});
    EXPECT_TRUE(other->has_scheduled_calls());
    EXPECT_TRUE(caller->names.empty());
}

TEST_F(ScheduledCalls, InfiniteIntervalRunsOnlyTheFirstRun) {
    // The second run would be due at infinity, a time the clock never reaches.
    caller->schedule_repeating_call(&Caller::tick, 0.1, std::numeric_limits<double>::infinity());
    w.step_seconds(1.0);
    EXPECT_EQ(caller->frames.size(), 1u);
}

TEST_F(ScheduledCalls, CallsGoOnWhileTheObjectIsInactive) {
    caller->schedule_call(&Caller::tick, 0.1);
    // Inactivity does not cancel or pause scheduled calls; destroying the object does.
    caller->object().set_active(false);
    w.step_seconds(0.2);
    EXPECT_EQ(caller->frames.size(), 1u);
}

TEST_F(ScheduledCalls, DestructionCancelsCalls) {
    caller->schedule_repeating_call(&Caller::tick, 0.0, 0.1);
    w.step_frames(1);
    EXPECT_EQ(caller->frames.size(), 1u);
    w.world().destroy(caller->object());
    w.step_seconds(1.0);  // nothing to call into: a crash here would be the fault
    EXPECT_EQ(w.find_any("C"), nullptr);
}

TEST_F(ScheduledCalls, FrozenTimeRunsOnlyWhatIsAlreadyDue) {
    w.context().time_scale = 0.0f;
    caller->schedule_call(&Caller::tick, 0.0);
    caller->schedule_call(&Caller::tock, 0.1);
    // At scale 0 game time stands still: the zero-delay call is already due and runs, while the
    // 0.1 s call waits however many frames pass.
    w.step_frames(100);
    EXPECT_EQ(caller->names, std::vector<std::string>{"tick"});
    w.context().time_scale = 1.0f;
    w.step_seconds(0.1);
    EXPECT_EQ(caller->names, (std::vector<std::string>{"tick", "tock"}));
}

TEST_F(ScheduledCalls, RepeatingWithoutAnIntervalRunsOnceWithAnError) {
    // Without an interval the next due time would never move on, and catching up on due runs could
    // not end; hence one run and an error.
    caller->schedule_repeating_call(&Caller::tick, 0.0, 0.0);
    w.step_frames(5);
    EXPECT_EQ(caller->frames.size(), 1u);
    EXPECT_EQ(w.log_texts(LogLevel::Error),
              std::vector<std::string>{"Repeating call on 'C' needs an interval above 0; it runs once"});
}

TEST(DelayedDestruction, HappensAtTheEndOfTheFrameTheDelayPasses) {
    TestWorld w;
    w.load_scene("Test", [](SceneBuilder& b) { b.object("Doomed"); });
    const std::uint64_t asked = w.world().frame_count();
    w.world().destroy(*w.find("Doomed"), 0.5);
    // Half a second is 30 frames: after 29 the object must still be there, and the next step
    // removes it.
    w.step_frames(29);
    EXPECT_NE(w.find("Doomed"), nullptr);
    w.step_frames(1);
    EXPECT_EQ(w.world().frame_count(), asked + 30);
    EXPECT_EQ(w.find_any("Doomed"), nullptr);
}

TEST(DelayedDestruction, StandsStillWhileTimeIsFrozen) {
    TestWorld w;
    w.load_scene("Test", [](SceneBuilder& b) { b.object("Doomed"); });
    w.world().destroy(*w.find("Doomed"), 0.1);
    w.context().time_scale = 0.0f;
    // Sixty frames would be ten times the 0.1 s delay if frozen frames counted.
    w.step_frames(60);
    EXPECT_NE(w.find("Doomed"), nullptr);
    w.context().time_scale = 1.0f;
    w.step_seconds(0.1);
    EXPECT_EQ(w.find_any("Doomed"), nullptr);
}

}  // namespace
}  // namespace hero_city
