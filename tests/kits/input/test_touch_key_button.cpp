// On-screen keys of the touch-input kit: a touch holds the button's key as a keyboard would, only on a
// button that can be pressed, and a button that goes away under a finger lets go.
#include <gtest/gtest.h>

#include <functional>

#include "kits/input/touch_key_button.h"
#include "platform/ui/button.h"
#include "platform/ui/control_group.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

/// Hero controls "Controls" (a control group) holding the buttons "Beam" (H), "Web" (L) and "Back"
/// (Escape).
struct Controls {
    // The pointers below lead into this world's scene, so they are valid no longer than it is.
    TestWorld w;
    SceneObject* controls = nullptr;
    ControlGroup* group = nullptr;
    TouchKeyButton* beam = nullptr;
    TouchKeyButton* web = nullptr;
    TouchKeyButton* back = nullptr;

    Controls() {
        w.load_scene("Controls", [this](SceneBuilder& b) {
            // Made before the buttons, because add_button hangs them under it. That is how one
            // change to the group or to this object reaches all three.
            controls = &b.object("Controls");
            group = &controls->add_component<ControlGroup>();
            beam = &add_button(b, "Beam", Key::H);
            web = &add_button(b, "Web", Key::L);
            back = &add_button(b, "Back", Key::Escape);
        });
    }
    // Both components go on one object, since the key button needs a Button beside it to take a
    // touch. The key is set afterwards, before any touch arrives.
    TouchKeyButton& add_button(SceneBuilder& b, const char* name, Key key) {
        SceneObject& o = b.object(name, controls);
        o.add_component<Button>();
        TouchKeyButton& touch = o.add_component<TouchKeyButton>();
        touch.key = key;
        return touch;
    }
    // Asks the world on each call, so a check after step_frames reads the input as it stands after
    // that step.
    const InputState& input() { return w.world().input(); }
};

// key() tells whether the key is down, while key_down() and key_up() mark the single frame in
// which that changed. The steps between the checks move the touch from one of these answers to the
// next.
TEST(TouchKeyButton, ATouchIsSeenAsTheButtonsKeyFromTheNextInputStep) {
    Controls c;
    const struct {
        TouchKeyButton* button;
        Key key;
    } buttons[] = {{c.beam, Key::H}, {c.web, Key::L}, {c.back, Key::Escape}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(key_name(b.key));
        b.button->press();
        EXPECT_TRUE(b.button->held());
        EXPECT_FALSE(c.input().key(b.key)) << "not before the input step";
        c.w.step_frames(1);
        EXPECT_TRUE(c.input().key_down(b.key));
        c.w.step_frames(1);
        EXPECT_TRUE(c.input().key(b.key));
        EXPECT_FALSE(c.input().key_down(b.key));
        // The loop reuses the world, so each key has to be up again before the next button's turn.
        b.button->release();
        c.w.step_frames(1);
        EXPECT_TRUE(c.input().key_up(b.key));
        EXPECT_FALSE(c.input().key(b.key));
    }
}

// One row is one reason to refuse a touch, applied to a scene in which the touch would otherwise
// work.
struct RefusedCase {
    std::function<void(Controls&)> arrange;
    const char* why;
};

TEST(TouchKeyButton, AButtonThatCannotBePressedHoldsNothing) {
    const RefusedCase cases[] = {
        {[](Controls& c) { c.group->catches_touches = false; },
         "another hero's controls let touches through"},
        {[](Controls& c) { c.group->interactable = false; }, "controls not interactable"},
        {[](Controls& c) { c.beam->get_component<Button>()->interactable = false; },
         "button not interactable"},
        {[](Controls& c) { c.controls->set_active(false); }, "controls hidden"},
        {[](Controls& c) { c.beam->set_enabled(false); }, "touch key switched off"},
    };
    for (const RefusedCase& k : cases) {
        SCOPED_TRACE(k.why);
        // Built anew for each row, so that an earlier obstacle cannot be the cause of a later
        // refusal.
        Controls c;
        k.arrange(c);
        c.beam->press();
        c.w.step_frames(1);
        // Two separate answers: the button must not believe it holds a finger, and the key must
        // not be down in the input either.
        EXPECT_FALSE(c.beam->held());
        EXPECT_FALSE(c.input().key(Key::H));
    }
}

TEST(TouchKeyButton, ControlsHiddenUnderAFingerLetGoOfTheKey) {
    Controls c;
    c.beam->press();
    // Brings the key down in the input first; key_up() needs a hold that was seen before the
    // controls go.
    c.w.step_frames(1);
    // Hides the parent and not the button itself, so the button has to notice that it is out of
    // play through the object above it.
    c.controls->set_active(false);
    c.w.step_frames(1);
    EXPECT_TRUE(c.input().key_up(Key::H));
    EXPECT_FALSE(c.beam->held());
}

// Button and keyboard share the key H here. A release that did not check for the button's own hold
// could lift a key that is still down on the keyboard.
TEST(TouchKeyButton, AReleaseOfAButtonNotHeldLeavesTheKeyAlone) {
    Controls c;
    c.w.hold_key(Key::H);  // the keyboard holds H
    c.beam->release();
    c.w.step_frames(1);
    EXPECT_TRUE(c.input().key(Key::H));
}

TEST(TouchKeyButton, WithoutAButtonBesideItATouchIsIgnoredWithAnError) {
    TestWorld w;
    // No Button is added to this object, which is the one thing that sets it apart from the
    // buttons of the fixture.
    TouchKeyButton& touch = w.world().create_object("Loose").add_component<TouchKeyButton>();
    touch.press();
    w.step_frames(1);
    EXPECT_FALSE(w.world().input().key(Key::H));
    // Comparing the full list also checks that the touch is reported once, not again in the frame
    // that follows.
    EXPECT_EQ(w.log_texts(LogLevel::Error),
              std::vector<std::string>{"TouchKeyButton on 'Loose' has no Button; the touch is ignored"});
}

}  // namespace
}  // namespace hero_city
