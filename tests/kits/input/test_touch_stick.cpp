// On-screen sticks of the touch-input kit: the move stick pushes the move action past its dead zone,
// the look stick turns the view at a rate, each as a source of its own beside the keyboard and a
// script, and a stick that cannot be touched or goes away under a finger gives nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "kits/input/touch_stick.h"
#include "platform/ui/control_group.h"
#include "support/character_scene.h"
#include "support/touch_controls_scene.h"

namespace hero_city {
namespace {

// Puts fingers on a move stick and a look stick and reads what the actions receive after the next
// frame. A test names the finger in radii from the stick's middle, at_offset turns that into a
// screen point, and press or slide hands it to the stick. The step that follows is needed, since
// the push reaches the actions there. This aspect must match the screen the test world starts
// with, or sideways offsets would land in the wrong place.
constexpr float kAspect = 1920.0f / 1080.0f;  // the headless screen

/// Hero controls "Controls" (a control group) holding the move stick "Move" and the look stick "Look".
struct Sticks : TouchControlsScene {
    TouchStick* move = nullptr;
    TouchStick* look = nullptr;

    Sticks() {
        load("Sticks", [this](SceneBuilder& b) {
            move = &add_stick(b, "Move", StickRole::Move, ActionAxes{0.2f, 0.3f});
            look = &add_stick(b, "Look", StickRole::Look, ActionAxes{0.8f, 0.3f});
        });
    }
    // Sets the radius and the dead zone itself, so that the pushes expected below follow from
    // numbers in this file and not from the stick's defaults.
    TouchStick& add_stick(SceneBuilder& b, const char* name, StickRole role, ActionAxes place) {
        TouchStick& stick = add_piece<TouchStick>(b, name);
        stick.role = role;
        stick.place = place;
        // A fifth of the screen height, which is 0.2 / 1.78 = 0.1125 of the width on this screen.
        stick.radius = 0.2f;
        // Counted in radii. The push grows from 0 here to 1 at the rim, as (distance - 0.2) / 0.8:
        // a finger at 0.6 pushes by 0.5.
        stick.dead_zone = 0.2f;
        return stick;
    }
};

/// The screen point `offset` radii from `stick`'s middle (x right, y up).
ActionAxes at_offset(const TouchStick& stick, ActionAxes offset) {
    // Only x is divided by the aspect, because the radius is a fraction of the height. For the
    // stick at (0.2, 0.3), the offset {1, 0} gives the point (0.3125, 0.3).
    return ActionAxes{stick.place.x + offset.x * stick.radius / kAspect,
                      stick.place.y + offset.y * stick.radius};
}

// The slack of 1e-4 covers the rounding an offset picks up on its way through the aspect and back.
void expect_axes(ActionAxes actual, ActionAxes expected, const char* why = "") {
    SCOPED_TRACE(why);
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// Knob and move are checked apart: the knob sits where the finger is, while the move has the dead
// zone taken out. The resting thumb at {0.1, 0.1} is 0.14 radii from the middle, so the knob
// shifts but the push stays 0.
TEST(TouchStick, TheMoveStickPushesPastItsDeadZoneUpToAFullPushAtTheRim) {
    const struct {
        ActionAxes finger;  ///< radii from the middle
        ActionAxes knob;
        ActionAxes move;
        const char* why;
    } cases[] = {
        {{0, 1}, {0, 1}, {0, 1}, "forward at the rim"},
        {{-1, 0}, {-1, 0}, {-1, 0}, "left at the rim: the wide screen keeps the stick round"},
        {{0, 0.6f}, {0, 0.6f}, {0, 0.5f}, "half way from the dead zone to the rim"},
        {{0.1f, 0.1f}, {0.1f, 0.1f}, {0, 0}, "a resting thumb inside the dead zone"},
        {{0.6f, 0.8f}, {0.6f, 0.8f}, {0.6f, 0.8f}, "a diagonal at the rim"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A held stick takes no second finger, so each case gets sticks of its own.
        Sticks s;
        ASSERT_TRUE(s.move->press(at_offset(*s.move, c.finger)));
        s.w.step_frames(1);
        expect_axes(s.move->offset(), c.knob);
        expect_axes(s.actions().move(), c.move);
    }
}

TEST(TouchStick, AFingerSlidingPastTheRimKeepsTheKnobOnItAndLiftingStopsThePush) {
    Sticks s;
    ASSERT_TRUE(s.move->press(at_offset(*s.move, ActionAxes{0, 0.5f})));
    // Three radii out is far beyond what press() would accept, but a finger already on the stick
    // is kept and its offset cut back to the rim.
    s.move->slide(at_offset(*s.move, ActionAxes{3, 0}));
    s.w.step_frames(1);
    expect_axes(s.move->offset(), ActionAxes{1, 0});
    expect_axes(s.actions().move(), ActionAxes{1, 0});
    // One coordinate is good and the other is not. The whole report has to be dropped; taking over
    // the good half would move the finger.
    s.move->slide(ActionAxes{NAN, 0.5f});
    s.w.step_frames(1);
    expect_axes(s.actions().move(), ActionAxes{1, 0}, "a nonsense report leaves the finger where it was");
    s.move->lift();
    s.w.step_frames(1);
    EXPECT_FALSE(s.move->pressed());
    // Compared exactly, so even the smallest push left over after the lift fails.
    EXPECT_EQ(s.actions().move(), ActionAxes{});
    EXPECT_EQ(s.move->offset(), ActionAxes{}) << "the knob springs back to the middle";
}

TEST(TouchStick, AFingerGivenByItsOffsetPushesAsTheSameFingerGivenByItsScreenPointWhateverTheScreen) {
    const struct {
        ActionAxes knob;  ///< radii from the middle
        // What press_knob must return. A refused finger must leave the move at zero too, which is
        // why those rows have an empty `move`.
        bool taken;
        ActionAxes move;
        const char* why;
    } cases[] = {
        {{0, 0.6f}, true, {0, 0.5f}, "half way from the dead zone to the rim"},
        {{0.6f, 0.8f}, true, {0.6f, 0.8f}, "a diagonal at the rim"},
        {{0, 1.2f}, false, {}, "beyond the rim"},
        {{NAN, 0}, false, {}, "no place at all"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Sticks s;
        EXPECT_EQ(s.move->press_knob(c.knob), c.taken);
        s.w.step_frames(1);
        expect_axes(s.actions().move(), c.move);
        // A refused finger has no push to compare on the wider screen.
        if (!c.taken) continue;
        // A screen twice as wide moves the screen point, not the offset.
        Sticks wide;
        // Doubles the width and keeps the height. The radius follows the height, so an offset in
        // radii must mean the same push as before.
        headless_device(wide.w.context()).set_screen(3840, 1080, 96.0f);
        ASSERT_TRUE(wide.move->press_knob(c.knob));
        wide.w.step_frames(1);
        // An exact comparison: the width must not leave even a trace of rounding in the push.
        EXPECT_EQ(wide.actions().move(), s.actions().move());
        EXPECT_EQ(wide.move->offset_at(wide.move->place), (ActionAxes{0, 0}));
    }
    Sticks s;
    ASSERT_TRUE(s.move->press_knob(ActionAxes{0, 0.5f}));
    // Sliding by offset keeps the rules of sliding by screen point: cut back at the rim, and a
    // report with a NaN in it dropped whole.
    s.move->slide_knob(ActionAxes{3, 0});
    s.move->slide_knob(ActionAxes{0.5f, NAN});
    s.w.step_frames(1);
    expect_axes(s.move->offset(), ActionAxes{1, 0}, "past the rim, and a nonsense report left out");
    expect_axes(s.actions().move(), ActionAxes{1, 0});
    // offset_at undoes at_offset without cutting back at the rim: two radii below the middle comes
    // out as -2, not -1.
    expect_axes(s.move->offset_at(at_offset(*s.move, ActionAxes{0.25f, -2.0f})), ActionAxes{0.25f, -2.0f});
}

// Another way to push the hero forward, together with the call that ends it. Each push_forward
// must give exactly {0, 1}, because the sums in the test rely on it.
struct MoveSource {
    const char* name;
    std::function<void(Sticks&)> push_forward;
    std::function<void(Sticks&)> let_go;
};

const MoveSource kMoveSources[] = {
    {"keyboard", [](Sticks& s) { s.w.hold_key(Key::W); }, [](Sticks& s) { s.w.release_key(Key::W); }},
    {"script",
     [](Sticks& s) {
         // Set once and left alone: the test expects this push to last over several frames, until
         // let_go sets it back to zero.
         s.w.actions().scripted().set_move(ActionAxes{0, 1});
     },
     [](Sticks& s) { s.w.actions().scripted().set_move(ActionAxes{}); }},
    {"a second move stick",
     [](Sticks& s) {
         // Role and radius stay at their defaults, which make it a move stick; at_offset reads the
         // radius from the stick, so no number is repeated here.
         TouchStick& other = s.w.world().create_object("Move 2").add_component<TouchStick>();
         other.place = ActionAxes{0.5f, 0.7f};
         // A failed ASSERT leaves only this lambda. The test is marked as failed but runs on.
         ASSERT_TRUE(other.press(at_offset(other, ActionAxes{0, 1})));
     },
     [](Sticks& s) { s.w.world().find("Move 2")->get_component<TouchStick>()->lift(); }},
};

TEST(TouchStick, TheStickAndAnotherSourceOfTheMoveAddUpAndLetGoIndependently) {
    for (const MoveSource& other : kMoveSources) {
        SCOPED_TRACE(other.name);
        Sticks s;
        other.push_forward(s);
        ASSERT_TRUE(s.move->press(at_offset(*s.move, ActionAxes{1, 0})));
        s.w.step_frames(1);
        // Right {1, 0} and forward {0, 1} add up to {1, 1}, which is 1.414 long. Cut back to a
        // length of 1, that is 0.7071 on each axis.
        expect_axes(s.actions().move(), ActionAxes{0.70710677f, 0.70710677f});  // never past a full push

        s.move->lift();
        s.w.step_frames(1);
        expect_axes(s.actions().move(), ActionAxes{0, 1}, "the other source still pushes forward");

        // The stick is pressed again before the other source lets go, so this half checks the
        // opposite order: the first source to push is the one to end.
        ASSERT_TRUE(s.move->press(at_offset(*s.move, ActionAxes{1, 0})));
        other.let_go(s);
        s.w.step_frames(1);
        expect_axes(s.actions().move(), ActionAxes{1, 0}, "the stick still pushes right");
    }
}

TEST(TouchStick, TheLookStickTurnsTheViewAtItsRateWhileHeld) {
    Sticks s;
    s.look->degrees_per_second = 120.0f;
    ASSERT_TRUE(s.look->press(at_offset(*s.look, ActionAxes{1, 0})));
    float yaw = 0.0f;
    // look() gives the degrees for one frame, not a rate, so the frames are added up: 30 frames of
    // 1/60 second at 120 degrees a second are 2 degrees each, 60 in all.
    for (int frame = 0; frame < 30; ++frame) {
        s.w.step_frames(1);
        yaw += s.actions().look().x;
        EXPECT_EQ(s.actions().move(), ActionAxes{}) << "the look stick does not walk";
    }
    EXPECT_NEAR(yaw, 60.0f, 1e-3f) << "half a second at 120 degrees a second";

    // 0.6 radii is half a push after the dead zone, so 60 degrees a second or 1 degree a frame.
    // The slide replaces the old offset, which is why no turn to the side remains.
    s.look->slide(at_offset(*s.look, ActionAxes{0, -0.6f}));
    s.w.step_frames(1);
    expect_axes(s.actions().look(), ActionAxes{0, -1.0f}, "half a push down: 60 degrees a second");
    s.look->lift();
    s.w.step_frames(1);
    EXPECT_EQ(s.actions().look(), ActionAxes{});
}

TEST(TouchStick, ATouchTheStickCannotTakeGivesNothing) {
    const struct {
        std::function<void(Sticks&)> arrange;
        ActionAxes finger;
        const char* why;
    } cases[] = {
        {[](Sticks&) {}, {1.1f, 0}, "a touch just outside the rim"},
        {[](Sticks& s) { s.group->catches_touches = false; },
         {0, 1},
         "another hero's controls let touches through"},
        {[](Sticks& s) { s.group->interactable = false; }, {0, 1}, "controls not interactable"},
        {[](Sticks& s) { s.controls->set_active(false); }, {0, 1}, "controls hidden"},
        {[](Sticks& s) { s.move->set_enabled(false); }, {0, 1}, "stick switched off"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Sticks s;
        // The obstacle is in place before the finger comes down; the test below covers controls
        // that go away later.
        c.arrange(s);
        EXPECT_FALSE(s.move->press(at_offset(*s.move, c.finger)));
        // Steps even though the touch was refused, so that a push taken by mistake would show up
        // in the actions.
        s.w.step_frames(1);
        EXPECT_FALSE(s.move->pressed());
        EXPECT_EQ(s.actions().move(), ActionAxes{});
    }
}

TEST(TouchStick, ASecondFingerOnAHeldStickIsNotTaken) {
    Sticks s;
    ASSERT_TRUE(s.move->press(at_offset(*s.move, ActionAxes{0, 1})));
    // The refused finger must not replace the first one either. A single lift() then has to be
    // enough to stop the push.
    EXPECT_FALSE(s.move->press(at_offset(*s.move, ActionAxes{1, 0})));
    s.move->lift();
    s.w.step_frames(1);
    EXPECT_EQ(s.actions().move(), ActionAxes{}) << "one finger, one push";
}

TEST(TouchStick, ControlsHiddenUnderAFingerStopTheWalk) {
    Sticks s;
    ASSERT_TRUE(s.move->press(at_offset(*s.move, ActionAxes{0, 1})));
    s.w.step_frames(1);
    // Nobody calls lift() here: the stick itself has to drop the finger once its controls are
    // hidden.
    s.controls->set_active(false);
    s.w.step_frames(1);
    EXPECT_FALSE(s.move->pressed());
    EXPECT_EQ(s.actions().move(), ActionAxes{});
}

TEST(TouchStick, AStickWithNoRadiusIgnoresTheTouchWithAnError) {
    Sticks s;
    s.move->radius = 0.0f;
    // The touch falls exactly on the middle, so distance cannot be the reason for the refusal; the
    // radius is.
    EXPECT_FALSE(s.move->press(s.move->place));
    EXPECT_EQ(s.w.log_texts(LogLevel::Error),
              std::vector<std::string>{"TouchStick on 'Move' has a radius of 0; the touch is ignored"});
}

TEST(TouchStick, AHeroWalksAndTheCameraTurnsThroughTheSticks) {
    CharacterScene scene;
    // These sticks have no control group above them and still take touches. The move stick keeps
    // its default place, which at_offset reads from it.
    TouchStick& move = scene.w.world().create_object("Move").add_component<TouchStick>();
    TouchStick& look = scene.w.world().create_object("Look").add_component<TouchStick>();
    look.role = StickRole::Look;
    look.place = ActionAxes{0.85f, 0.25f};
    look.degrees_per_second = 90.0f;
    scene.w.step_frames(1);

    const Vec3 from = scene.hero->position();
    ASSERT_TRUE(move.press(at_offset(move, ActionAxes{0, 1})));
    scene.w.step_seconds(1.0);
    // The difference from the starting point is checked, so it does not matter where the scene
    // puts the hero. Forward is +Z here, since the camera has not been turned yet.
    const Vec3 walked = scene.hero->position() - from;
    EXPECT_NEAR(walked.z, scene.controller->walk_speed, 0.2f) << "a second forward at a full push";
    EXPECT_NEAR(walked.x, 0.0f, 0.01f);
    // Ends the walk before the look stick is tried, so that the two sticks are tested one after
    // the other.
    move.lift();

    // The turn is measured from here, whatever yaw the camera rig started with.
    const float yaw_before = scene.rig->yaw;
    ASSERT_TRUE(look.press(at_offset(look, ActionAxes{1, 0})));
    scene.w.step_seconds(1.0);
    look.lift();
    EXPECT_NEAR(scene.rig->yaw - yaw_before, 90.0f, 0.5f) << "a second at 90 degrees a second";
}

}  // namespace
}  // namespace hero_city
