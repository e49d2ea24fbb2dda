// On-screen buttons of the touch-input kit: a touch holds the button's action as a keyboard key
// would, only on a button that can be pressed, and a button that goes away under a finger lets go.
#include <gtest/gtest.h>

#include <functional>

#include "kits/input/touch_button.h"
#include "platform/ui/button.h"
#include "platform/ui/control_group.h"
#include "support/touch_controls_scene.h"

namespace hero_city {
namespace {

/// Hero controls "Controls" (a control group) holding the buttons "Beam", "Web" and "Back".
struct Controls : TouchControlsScene {
    // These are filled in while the scene loads and point into it, so they are of use only as long
    // as this fixture lives.
    TouchButton* beam = nullptr;
    TouchButton* web = nullptr;
    TouchButton* back = nullptr;

    Controls() {
        load("Controls", [this](SceneBuilder& b) {
            beam = &add_button(b, "Beam", Action::Beam);
            web = &add_button(b, "Web", Action::Web);
            back = &add_button(b, "Back", Action::Back);
        });
    }
    // Puts the Button and the TouchButton on the same object. A TouchButton without a Button
    // beside it refuses its touches, as the test of the loose button shows.
    TouchButton& add_button(SceneBuilder& b, const char* name, Action action) {
        TouchButton& touch = add_piece<Button>(b, name).object().add_component<TouchButton>();
        touch.action = action;
        return touch;
    }
};

// Follows one touch through its stages: press() alone changes the button but not the action, the
// first step reports pressed, the second reports held without pressed, and the step after
// release() reports released. The three buttons share one world, so each must end with nothing
// held before the next begins.
TEST(TouchButton, ATouchIsSeenAsTheButtonsActionFromTheNextInputStep) {
    Controls c;
    const struct {
        TouchButton* button;
        Action action;
    } buttons[] = {{c.beam, Action::Beam}, {c.web, Action::Web}, {c.back, Action::Back}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(action_name(b.action));
        b.button->press();
        EXPECT_TRUE(b.button->pressed());
        EXPECT_FALSE(c.actions().held(b.action)) << "not before the input step";
        c.w.step_frames(1);
        EXPECT_TRUE(c.actions().pressed(b.action));
        // pressed() marks the frame in which the hold began, so a second frame is needed to see it
        // go while held() stays.
        c.w.step_frames(1);
        EXPECT_TRUE(c.actions().held(b.action));
        EXPECT_FALSE(c.actions().pressed(b.action));
        b.button->release();
        c.w.step_frames(1);
        EXPECT_TRUE(c.actions().released(b.action));
        EXPECT_FALSE(c.actions().held(b.action));
    }
}

// `arrange` puts a single obstacle into a scene that otherwise works, so each row shows that its
// obstacle is enough to refuse the touch.
struct RefusedCase {
    std::function<void(Controls&)> arrange;
    const char* why;
};

TEST(TouchButton, AButtonThatCannotBePressedHoldsNothing) {
    const RefusedCase cases[] = {
        {[](Controls& c) { c.group->catches_touches = false; },
         "another hero's controls let touches through"},
        {[](Controls& c) { c.group->interactable = false; }, "controls not interactable"},
        {[](Controls& c) { c.beam->get_component<Button>()->interactable = false; },
         "button not interactable"},
        {[](Controls& c) { c.controls->set_active(false); }, "controls hidden"},
        {[](Controls& c) { c.beam->set_enabled(false); }, "touch button switched off"},
    };
    for (const RefusedCase& k : cases) {
        SCOPED_TRACE(k.why);
        // A new scene for each row keeps the obstacles from piling up.
        Controls c;
        k.arrange(c);
        c.beam->press();
        // The step comes before the checks because a hold reaches the actions in the input step;
        // without it the second check would pass whatever press() did.
        c.w.step_frames(1);
        EXPECT_FALSE(c.beam->pressed());
        EXPECT_FALSE(c.actions().held(Action::Beam));
    }
}

TEST(TouchButton, ControlsHiddenUnderAFingerLetGoOfTheAction) {
    Controls c;
    c.beam->press();
    // Lets the action become held first, so that hiding the controls has a hold to end. No
    // release() follows: hiding alone must let go.
    c.w.step_frames(1);
    c.controls->set_active(false);
    c.w.step_frames(1);
    EXPECT_TRUE(c.actions().released(Action::Beam));
    EXPECT_FALSE(c.beam->pressed());
}

// The button may give back only a hold it took itself. Here the keyboard owns the hold on the same
// action, and a release passed on blindly could end it.
TEST(TouchButton, AReleaseOfAButtonNotHeldLeavesTheKeyboardsHoldAlone) {
    Controls c;
    c.w.hold_key(Key::H);  // the keyboard holds the beam
    c.beam->release();
    c.w.step_frames(1);
    EXPECT_TRUE(c.actions().held(Action::Beam));
}

// If each press counted as a hold of its own, one release would leave one of two and the action
// would stay held with no finger on the button.
TEST(TouchButton, ASecondPressOfAHeldButtonHoldsOnceOnly) {
    Controls c;
    c.beam->press();
    c.beam->press();
    c.beam->release();
    c.w.step_frames(1);
    EXPECT_FALSE(c.actions().held(Action::Beam)) << "one finger, one hold";
}

TEST(TouchButton, WithoutAButtonBesideItATouchIsIgnoredWithAnError) {
    TestWorld w;
    TouchButton& touch = w.world().create_object("Loose").add_component<TouchButton>();
    touch.press();
    w.step_frames(1);
    EXPECT_FALSE(w.actions().held(Action::Beam));
    // The whole list of errors is compared, so a second message for the same touch would fail too.
    EXPECT_EQ(w.log_texts(LogLevel::Error),
              std::vector<std::string>{"TouchButton on 'Loose' has no Button; the touch is ignored"});
}

TEST(TouchButton, CoversTheTouchesThatFallOnItsPlace) {
    TouchButton button;  // a model only: no world needed to ask where it lies
    // The place is the middle, so half the size reaches each way: x from 0.7 to 0.9 and y from
    // 0.15 to 0.25. The point (0.71, 0.16) is therefore inside, while x = 0.69 and y = 0.26 are
    // outside. No case lies exactly on an edge.
    button.place = ActionAxes{0.8f, 0.2f};
    button.size = ActionAxes{0.2f, 0.1f};
    const struct {
        ActionAxes at;
        bool covered;
        const char* why;
    } cases[] = {
        {{0.8f, 0.2f}, true, "the middle"},
        {{0.71f, 0.16f}, true, "near a corner"},
        {{0.69f, 0.2f}, false, "just left of it"},
        {{0.8f, 0.26f}, false, "just above it"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.why);
        EXPECT_EQ(button.covers(k.at), k.covered);
    }
}

}  // namespace
}  // namespace hero_city
