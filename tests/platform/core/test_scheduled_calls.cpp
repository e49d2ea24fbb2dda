// Scheduled calls: due times, order, repetition, cancelling, and the frozen clock.
#include <gtest/gtest.h>

#include "platform/core/component.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

/// Records the frame and the name of every call that runs.
class Caller final : public Component {
public:
    std::vector<std::uint64_t> frames;
    std::vector<std::string> names;
    int cancel_after_runs = 0;  // 0: never

    void tick() { note("tick"); }
    void tock() { note("tock"); }
    void tick_then_cancel() {
        note("tick");
        if (static_cast<int>(frames.size()) == cancel_after_runs) cancel_scheduled_calls();
    }
    void schedule_more() {
        note("more");
        schedule_call(&Caller::tock, 0.0);  // during the call step: next frame
    }

private:
    void note(const char* name) {
        frames.push_back(world().frame_count());
        names.push_back(name);
    }
};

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
    w.step_frames(100);
    EXPECT_EQ(caller->frames, std::vector<std::uint64_t>{scheduled + 30});
    EXPECT_FALSE(caller->has_scheduled_calls());
}

TEST_F(ScheduledCalls, DelaysAuthoredAsFloatsKeepTheirDecimalMeaning) {
    // 0.1f and 0.7f lie a hair above 0.1 and 0.7; the calls still run at frames 6 and 42.
    const std::uint64_t scheduled = now();
    caller->schedule_call(&Caller::tick, 0.1f);
    caller->schedule_call(&Caller::tock, 0.7f);
    w.step_frames(100);
    EXPECT_EQ(caller->frames, (std::vector<std::uint64_t>{scheduled + 6, scheduled + 42}));
}

TEST_F(ScheduledCalls, OnceASecondRunsEverySixtyFramesExactly) {
    const std::uint64_t scheduled = now();
    caller->schedule_repeating_call(&Caller::tick, 1.0, 1.0);
    w.step_seconds(100.0);
    ASSERT_EQ(caller->frames.size(), 100u);
    for (std::size_t k = 0; k < caller->frames.size(); ++k)
        EXPECT_EQ(caller->frames[k], scheduled + 60 * (k + 1));
}

TEST_F(ScheduledCalls, EveryDueRunHappensEvenSeveralInOneFrame) {
    caller->schedule_repeating_call(&Caller::tick, 0.0, 0.25);
    w.world().step(1.0);
    // Runs due at +0, +0.25, +0.5, +0.75 and +1.0 of the scheduling time.
    EXPECT_EQ(caller->frames.size(), 5u);
}

TEST_F(ScheduledCalls, DueCallsRunByDueTimeThenSchedulingOrder) {
    caller->schedule_call(&Caller::tock, 0.1);
    caller->schedule_call(&Caller::tick, 0.05);
    caller->schedule_call(&Caller::tock, 0.05);
    w.world().step(0.2);
    EXPECT_EQ(caller->names, (std::vector<std::string>{"tick", "tock", "tock"}));
}

TEST_F(ScheduledCalls, ZeroDelayRunsThisFrameUnlessScheduledDuringTheCallStep) {
    caller->schedule_call(&Caller::schedule_more, 0.0);
    w.step_frames(1);
    EXPECT_EQ(caller->names, std::vector<std::string>{"more"});
    w.step_frames(1);
    EXPECT_EQ(caller->names, (std::vector<std::string>{"more", "tock"}));
    EXPECT_EQ(caller->frames[1], caller->frames[0] + 1);
}

TEST_F(ScheduledCalls, CancelFromInsideARunStopsLaterRuns) {
    caller->cancel_after_runs = 3;
    caller->schedule_repeating_call(&Caller::tick_then_cancel, 0.0, 1.0 / 60.0);
    w.step_frames(10);
    EXPECT_EQ(caller->frames.size(), 3u);
    EXPECT_FALSE(caller->has_scheduled_calls());
}

TEST_F(ScheduledCalls, CallsGoOnWhileTheObjectIsInactive) {
    caller->schedule_call(&Caller::tick, 0.1);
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
    w.step_frames(100);
    EXPECT_EQ(caller->names, std::vector<std::string>{"tick"});
    w.context().time_scale = 1.0f;
    w.step_seconds(0.1);
    EXPECT_EQ(caller->names, (std::vector<std::string>{"tick", "tock"}));
}

TEST_F(ScheduledCalls, RepeatingWithoutAnIntervalRunsOnceWithAnError) {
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
    w.step_frames(60);
    EXPECT_NE(w.find("Doomed"), nullptr);
    w.context().time_scale = 1.0f;
    w.step_seconds(0.1);
    EXPECT_EQ(w.find_any("Doomed"), nullptr);
}

}  // namespace
}  // namespace hero_city
