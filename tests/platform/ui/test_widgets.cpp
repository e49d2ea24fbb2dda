// Widget values kept in 0..1, and clicks on buttons delivered in the input step of the next frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "platform/ui/button.h"
#include "platform/ui/control_group.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "support/hook_trace.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

using Entries = std::vector<std::string>;

struct UnitCase {
    float given;
    float stored;
    const char* why;
};

TEST(WidgetValues, FillAmountSliderValueAndOpacityStayInZeroToOne) {
    // NaN is neither below 0 nor above 1, so a clamp made of those two comparisons would let it
    // through. The setters must turn it into 0.
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Order matters: NaN follows a case that stores 1, so a setter that ignores NaN shows.
    const UnitCase cases[] = {
        {-0.25f, 0.0f, "below 0"},  {-kInf, 0.0f, "minus infinity"},
        {1.5f, 1.0f, "above 1"},    {kInf, 1.0f, "infinity"},
        {kNan, 0.0f, "NaN"},        {1.0f, 1.0f, "upper edge"},
        {0.0f, 0.0f, "lower edge"}, {0.4f, 0.4f, "in range"},
    };
    TestWorld w;
    SceneObject& o = w.world().create_object("Widgets");
    Image& image = o.add_component<Image>();
    Slider& slider = o.add_component<Slider>();
    ControlGroup& group = o.add_component<ControlGroup>();
    // The three widgets are shared by all cases, so each value replaces the one stored by the case
    // before. The results are compared exactly, as a value in range must come back unchanged.
    for (const UnitCase& c : cases) {
        SCOPED_TRACE(c.why);
        image.set_fill_amount(c.given);
        slider.set_value(c.given);
        group.set_opacity(c.given);
        EXPECT_EQ(image.fill_amount(), c.stored);
        EXPECT_EQ(slider.value(), c.stored);
        EXPECT_EQ(group.opacity(), c.stored);
    }
}

// The opacity seen is the product over the enabled groups on the widget and its ancestors, and
// several groups on one object each count: 1 x 0.5 x 0.5 = 0.25.
TEST(WidgetValues, AWidgetIsSeenThroughEveryEnabledControlGroupAboveIt) {
    TestWorld w;
    SceneObject& outer = w.world().create_object("Panel");
    SceneObject& inner = w.world().create_object("Controls");
    SceneObject& widget = w.world().create_object("Button");
    inner.set_parent(&outer);
    widget.set_parent(&inner);
    ControlGroup& outer_group = outer.add_component<ControlGroup>();
    ControlGroup& inner_group = inner.add_component<ControlGroup>();
    ControlGroup& second_inner_group = inner.add_component<ControlGroup>();
    const struct {
        const char* why;
        float outer, inner, second;
        // Applies to the first group on "Controls" only; the second one stays enabled. With the
        // first disabled at opacity 0, the result is 0.5 x 1 = 0.5 and not 0.
        bool inner_enabled;
        float seen;
    } cases[] = {
        {"no group dims it", 1.0f, 1.0f, 1.0f, true, 1.0f},
        {"the groups multiply", 0.5f, 0.5f, 1.0f, true, 0.25f},
        {"two groups on one object both count", 1.0f, 0.5f, 0.5f, true, 0.25f},
        {"a disabled group counts for nothing", 0.5f, 0.0f, 1.0f, false, 0.5f},
        {"a hidden group hides all below it", 0.0f, 1.0f, 1.0f, true, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Every opacity and the enabled flag are set again in each case, because the groups keep
        // their state from one case to the next.
        outer_group.set_opacity(c.outer);
        inner_group.set_opacity(c.inner);
        second_inner_group.set_opacity(c.second);
        inner_group.set_enabled(c.inner_enabled);
        EXPECT_FLOAT_EQ(seen_opacity(widget), c.seen);
    }
}

// One enabled group that lets touches through, on the widget or above it, is enough for the touch
// not to be caught. `interactable` has no say here: it decides whether a button runs, not whether
// the touch stops.
TEST(WidgetValues, ATouchStopsOnAWidgetUnlessAnEnabledGroupAboveItLetsTouchesThrough) {
    TestWorld w;
    SceneObject& outer = w.world().create_object("Panel");
    SceneObject& widget = w.world().create_object("Button");
    widget.set_parent(&outer);
    ControlGroup& outer_group = outer.add_component<ControlGroup>();
    ControlGroup& own_group = widget.add_component<ControlGroup>();
    const struct {
        const char* why;
        bool outer_catches, own_catches, own_enabled, interactable;
        bool caught;
    } cases[] = {
        {"every group catches", true, true, true, true, true},
        {"a group above lets them through", false, true, true, true, false},
        {"its own group lets them through", true, false, true, true, false},
        {"a disabled group counts for nothing", true, false, false, true, true},
        {"not interactable still catches", true, true, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        outer_group.catches_touches = c.outer_catches;
        outer_group.interactable = c.interactable;
        own_group.catches_touches = c.own_catches;
        own_group.set_enabled(c.own_enabled);
        EXPECT_EQ(groups_catch_touches(widget), c.caught);
    }
}

/// A click target that writes each call into the trace as "<label>.press" or "<label>.pick <n>",
/// then runs `after_press` (not a field) if set.
class Receiver final : public Component {
public:
    // A receiver made this way has no trace, and `press` and `pick` use the trace unchecked, so
    // they may be called only on one made with the other constructor.
    Receiver() = default;
    Receiver(HookTrace& trace, std::string label) : trace_(&trace), label_(std::move(label)) {}

    std::function<void()> after_press;

    void press() {
        // The entry is written before `after_press` runs, so whatever that callback adds to the
        // trace comes after the press that caused it.
        trace_->entries.push_back(label_ + ".press");
        // Calling an empty `std::function` throws, and most tests leave this one unset.
        if (after_press) after_press();
    }
    void pick(int index) { trace_->entries.push_back(label_ + ".pick " + std::to_string(index)); }

    template <class V>
    void visit_fields(V& v) {
        v(trace_, "trace");
        v(label_, "label");
    }

private:
    // Borrowed, not owned: the trace has to outlive the receiver.
    HookTrace* trace_ = nullptr;
    std::string label_;
};

/// A menu as an author builds it: "Panel" with a control group holds the buttons "Play" and "Back";
/// "First" and "Second" carry the receivers the buttons' actions call, outside the panel.
struct Menu {
    // The actions are bound after the scene is loaded because they need both receivers to exist.
    // Clearing the trace last drops anything written while loading, so a test starts with no
    // entries.
    Menu() {
        w.load_scene("Menu", [this](SceneBuilder& b) {
            panel = &b.object("Panel");
            group = &panel->add_component<ControlGroup>();
            play = &b.object("Play", panel).add_component<Button>();
            back = &b.object("Back", panel).add_component<Button>();
            first = &b.object("First").add_component<Receiver>(trace, "First");
            second = &b.object("Second").add_component<Receiver>(trace, "Second");
        });
        play->onClick = {ButtonAction::bind(*first, &Receiver::press)};
        back->onClick = {ButtonAction::bind(*second, &Receiver::press)};
        trace.clear();
    }

    HookTrace trace;  // before the world, so it outlives the world's last hooks
    TestWorld w;
    SceneObject* panel = nullptr;
    ControlGroup* group = nullptr;
    Button* play = nullptr;
    Button* back = nullptr;
    Receiver* first = nullptr;
    Receiver* second = nullptr;
};

// Fixes the order within one frame: work posted to the main thread queue, then clicks, then the
// start of new scripts, then updates.
TEST(Clicks, RunAtTheNextInputStepAfterHandOversAndBeforeStarts) {
    Menu m;
    m.w.world().create_object("Script").add_component<Tracer>(m.trace, "Script");
    m.w.context().main_thread_queue().post([&m] { m.trace.add("HandOver", "event"); });
    // Adding the tracer may already have written entries; without this, the check that a click
    // alone writes nothing could fail because of them.
    m.trace.clear();

    ASSERT_TRUE(m.w.click("Play"));
    EXPECT_TRUE(m.trace.entries.empty()) << "a click waits for the input step";
    m.w.step_frames(1);
    EXPECT_EQ(m.trace.entries, (Entries{"HandOver.event", "First.press", "Script.start", "Script.update",
                                        "Script.late_update"}));
    EXPECT_EQ(m.w.widget_input().delivered(), 1);

    // The second frame shows that the click has left the queue, and that the script's start is not
    // repeated.
    m.trace.clear();
    m.w.step_frames(1);
    EXPECT_EQ(m.trace.entries, (Entries{"Script.update", "Script.late_update"})) << "delivered once";
}

// The targets alternate, so actions grouped by receiver would show up in the trace. Two clicks on
// "Play" with four entries each and one on "Back" between them make nine entries.
TEST(Clicks, RunTheActionsInBindingOrderWithTheirArguments) {
    Menu m;
    m.play->onClick = {
        ButtonAction::bind(*m.second, &Receiver::pick, 3), ButtonAction::bind(*m.first, &Receiver::press),
        ButtonAction::bind(*m.second, &Receiver::press), ButtonAction::bind(*m.first, &Receiver::pick, -1)};
    m.w.click("Play");
    m.w.click("Back");
    m.w.click("Play");
    m.w.step_frames(1);
    EXPECT_EQ(m.trace.entries,
              (Entries{"Second.pick 3", "First.press", "Second.press", "First.pick -1", "Second.press",
                       "Second.pick 3", "First.press", "Second.press", "First.pick -1"}));
    // Clicks are counted, not actions: three, although nine actions ran.
    EXPECT_EQ(m.w.widget_input().delivered(), 3);
}

struct PressableCase {
    const char* why;
    std::function<void(Menu&)> change;  // made after the click is queued, before its frame
    bool runs;
};

// Every click is queued while the button can still be pressed, and the state is changed
// afterwards. A check made only at queueing time would let all of them run.
TEST(Clicks, RunOnlyOnAButtonThatCanBePressedAtTheInputStep) {
    const PressableCase cases[] = {
        {"nothing in the way", [](Menu&) {}, true},
        {"button not interactable", [](Menu& m) { m.play->interactable = false; }, false},
        {"button disabled", [](Menu& m) { m.play->set_enabled(false); }, false},
        {"its object inactive", [](Menu& m) { m.play->object().set_active(false); }, false},
        {"an ancestor inactive", [](Menu& m) { m.panel->set_active(false); }, false},
        {"enclosing group not interactable", [](Menu& m) { m.group->interactable = false; }, false},
        {"enclosing group lets touches through", [](Menu& m) { m.group->catches_touches = false; }, false},
        {"a group on the button's own object not interactable",
         [](Menu& m) { m.play->object().add_component<ControlGroup>().interactable = false; }, false},
        {"a disabled group applies nothing",
         [](Menu& m) {
             // The group is made to block and then disabled, so the button can run only if a
             // disabled group's `interactable` is ignored.
             m.group->interactable = false;
             m.group->set_enabled(false);
         },
         true},
        {"an invisible group still takes touches", [](Menu& m) { m.group->set_opacity(0.0f); }, true},
        {"a group outside the button's parents",
         [](Menu& m) { m.first->object().add_component<ControlGroup>().interactable = false; }, true},
    };
    for (const PressableCase& c : cases) {
        SCOPED_TRACE(c.why);
        Menu m;
        m.w.widget_input().click(*m.play);
        // This has to stay between the click and the frame, or the case would no longer test the
        // state at delivery.
        c.change(m);
        m.w.step_frames(1);
        EXPECT_EQ(m.trace.entries, c.runs ? Entries{"First.press"} : Entries{});
        // A click that is turned away is not counted as delivered.
        EXPECT_EQ(m.w.widget_input().delivered(), c.runs ? 1 : 0);
    }
}

// The target goes first and the click comes later. The dead action stays in the list at index 0
// with an empty target, is passed over, and must not keep the action after it from running.
TEST(Clicks, SkipAnActionWhoseTargetWasDestroyed) {
    Menu m;
    m.play->onClick.push_back(ButtonAction::bind(*m.second, &Receiver::press));
    m.w.world().destroy(m.first->object());
    // The frame carries out the destruction; the request alone does not yet remove the object.
    m.w.step_frames(1);
    ASSERT_TRUE(m.play->onClick[0].target.is_none());

    m.w.click("Play");
    m.w.step_frames(1);
    EXPECT_EQ(m.trace.entries, (Entries{"Second.press"}));
}

// A click made while clicks are being delivered joins the next frame's batch, so "Back" is pressed
// one frame after the "Play" action that asked for it.
TEST(Clicks, QueuedByAnActionWaitForTheNextFrame) {
    Menu m;
    m.first->after_press = [&m] { m.w.widget_input().click(*m.back); };
    m.w.click("Play");
    m.w.step_frames(1);
    EXPECT_EQ(m.trace.entries, (Entries{"First.press"}));
    m.w.step_frames(1);
    EXPECT_EQ(m.trace.entries, (Entries{"First.press", "Second.press"}));

    // A button that clicks itself again is pressed once a frame, never in a loop within one.
    m.first->after_press = [&m] { m.w.widget_input().click(*m.play); };
    m.w.click("Play");
    // Drops the two entries of the first half, so the three that follow stand for one press in
    // each of the three frames.
    m.trace.clear();
    m.w.step_frames(3);
    EXPECT_EQ(m.trace.entries, (Entries{"First.press", "First.press", "First.press"}));
}

// Both clicks are queued while both buttons are active. Whether a button can be pressed is judged
// just before its own click is delivered, so the action of "Play" can still stop "Back".
TEST(Clicks, LaterClickOfTheSameStepSeesWhatAnEarlierActionChanged) {
    Menu m;
    m.first->after_press = [&m] { m.back->object().set_active(false); };
    m.w.click("Play");
    m.w.click("Back");
    m.w.step_frames(1);
    EXPECT_EQ(m.trace.entries, (Entries{"First.press"}));
    EXPECT_EQ(m.w.widget_input().delivered(), 1);
}

// Covers two moments: a button that still exists at the input step but is due to go, and one that
// has already gone while its click was waiting.
TEST(Clicks, OnAButtonDoomedOrDestroyedBeforeTheInputStepDoNothing) {
    Menu m;
    // Doomed: its destruction was asked for, it goes at step 10 of the frame that delivers the click.
    m.w.click("Play");
    m.w.world().destroy(m.play->object());
    m.w.step_frames(1);
    EXPECT_TRUE(m.trace.entries.empty());

    // Gone: a script queues the click and destroys the button in the same frame, after the input step.
    Tracer& script = m.w.world().create_object("Script").add_component<Tracer>(m.trace, "Script");
    bool done = false;
    script.on("update", [&m, &done](Tracer&) {
        // The script updates in both frames, but by the second one `m.back` points at a destroyed
        // button and must not be used again.
        if (done) return;
        done = true;
        m.w.widget_input().click(*m.back);
        m.w.world().destroy(m.back->object());
    });
    // The first frame queues the click and removes the button; the second reaches the input step
    // with a click whose button is gone.
    m.w.step_frames(2);
    EXPECT_EQ(m.w.find_any("Back"), nullptr);
    // The count runs over the whole test, so zero covers the doomed "Play" as well as the
    // destroyed "Back".
    EXPECT_EQ(m.w.widget_input().delivered(), 0);
    // The script writes its own hooks to the trace by now, so the test looks for the one forbidden
    // entry and not for an empty list.
    EXPECT_EQ(std::count(m.trace.entries.begin(), m.trace.entries.end(), "Second.press"), 0);
}

}  // namespace
}  // namespace hero_city
