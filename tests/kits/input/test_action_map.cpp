// The action map: each source keeps its own holds, so keyboard, touch and script never overwrite
// each other; presses last one frame; sticks and view turns add up across sources.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "kits/input/action_map.h"
#include "kits/input/touch_button.h"
#include "platform/ui/button.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

/// A scene with one touch button "Beam" for the beam action.
struct Pad {
    TestWorld w;
    // Points into the scene held by `w`, so it is good only while this Pad lives. Its null
    // initialiser runs before the constructor's body, so it cannot wipe out what the scene
    // callback stores.
    TouchButton* touch = nullptr;

    Pad() {
        w.load_scene("Pad", [this](SceneBuilder& b) {
            SceneObject& o = b.object("Beam");
            o.add_component<Button>();
            touch = &o.add_component<TouchButton>();
            touch->action = Action::Beam;
        });
    }
    const PlayerActions& actions() { return w.actions(); }
};

// Both functions take the Pad as an argument rather than capturing one, so a single table can
// serve the fresh Pad built for each pair.
struct Source {
    const char* name;
    std::function<void(Pad&)> hold;
    std::function<void(Pad&)> release;
};

// Every row must drive Beam, since the test below checks that action alone: H on the keyboard, the
// Pad's touch button through its `action` field, and the script by name.
const Source kSources[] = {
    {"keyboard", [](Pad& p) { p.w.hold_key(Key::H); }, [](Pad& p) { p.w.release_key(Key::H); }},
    {"touch", [](Pad& p) { p.touch->press(); }, [](Pad& p) { p.touch->release(); }},
    {"script", [](Pad& p) { p.w.actions().scripted().hold(Action::Beam); },
     [](Pad& p) { p.w.actions().scripted().release(Action::Beam); }},
};

// Order matters, so each pair is run both ways round: three sources give six runs.
TEST(ActionMap, TwoSourcesHoldingOneActionLetGoIndependently) {
    for (const Source& first : kSources) {
        for (const Source& second : kSources) {
            // Comparing addresses works because both loops bind references into the same array;
            // loops that copied their elements would never skip a source paired with itself.
            if (&first == &second) continue;
            SCOPED_TRACE(std::string(first.name) + " then " + second.name);
            Pad p;
            first.hold(p);
            second.hold(p);
            p.w.step_frames(1);
            EXPECT_TRUE(p.actions().pressed(Action::Beam));
            first.release(p);
            p.w.step_frames(1);
            EXPECT_TRUE(p.actions().held(Action::Beam)) << "the other source still holds it";
            EXPECT_FALSE(p.actions().released(Action::Beam));
            EXPECT_FALSE(p.actions().pressed(Action::Beam)) << "no second press while held throughout";
            second.release(p);
            p.w.step_frames(1);
            EXPECT_TRUE(p.actions().released(Action::Beam));
            EXPECT_FALSE(p.actions().held(Action::Beam));
        }
    }
}

TEST(ActionMap, APressLastsOneFrameAndTheHoldUntilTheRelease) {
    Pad p;
    p.w.hold_key(Key::Space);
    p.w.step_frames(1);
    EXPECT_TRUE(p.actions().pressed(Action::Jump));
    EXPECT_TRUE(p.actions().held(Action::Jump));
    // The fourth frame of the hold: the press has lapsed although the key never came up.
    p.w.step_frames(3);
    EXPECT_FALSE(p.actions().pressed(Action::Jump));
    EXPECT_TRUE(p.actions().held(Action::Jump));
    p.w.release_key(Key::Space);
    p.w.step_frames(1);
    EXPECT_TRUE(p.actions().released(Action::Jump));
    p.w.step_frames(1);
    EXPECT_FALSE(p.actions().released(Action::Jump));
}

// Only the rows listed here are tested, so a new action needs its own row; the loop would not
// notice its absence.
TEST(ActionMap, EveryActionHasItsKey) {
    const struct {
        Key key;
        Action action;
    } cases[] = {
        {Key::Space, Action::Jump},  {Key::C, Action::Descend},    {Key::LeftShift, Action::Sprint},
        {Key::Mouse0, Action::Fire}, {Key::Mouse1, Action::Melee}, {Key::H, Action::Beam},
        {Key::L, Action::Web},       {Key::Escape, Action::Back},  {Key::F, Action::Fly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(action_name(c.action));
        Pad p;
        p.w.press_key(c.key);
        p.w.step_frames(1);
        // Checks every action, not just the expected one: with C down, Descend must read pressed
        // and all others not, so a key bound to two actions fails.
        for (std::size_t i = 0; i < kActionCount; ++i)
            EXPECT_EQ(p.actions().pressed(static_cast<Action>(i)), static_cast<Action>(i) == c.action)
                << action_name(static_cast<Action>(i));
    }
}

// The sum is cut back to length 1 only when it is longer. S with A gives (-1, -1), length 1.414,
// hence -0.7071 on each axis; (3, 4) has length 5 and becomes (0.6, 0.8); (0.25, 0.5) is about
// 0.56 long and stays as it is.
TEST(ActionMap, MoveKeysAndTheScriptedStickAddUpToAtMostAFullPush) {
    const struct {
        std::vector<Key> keys;
        ActionAxes scripted;
        ActionAxes expected;
        const char* why;
    } cases[] = {
        {{Key::W}, {}, {0, 1}, "forward"},
        {{Key::S, Key::A}, {}, {-0.70710677f, -0.70710677f}, "a diagonal is no faster than a straight line"},
        {{Key::A, Key::D}, {}, {0, 0}, "left and right cancel"},
        {{}, {0.25f, 0.5f}, {0.25f, 0.5f}, "a half push of the script's stick"},
        {{Key::W}, {0, 1}, {0, 1}, "two sources pushing forward"},
        {{}, {3, 4}, {0.6f, 0.8f}, "a script pushing past the rim"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Pad p;
        for (Key k : c.keys)
            p.w.hold_key(k);
        p.w.actions().scripted().set_move(c.scripted);
        p.w.step_frames(1);
        EXPECT_NEAR(p.actions().move().x, c.expected.x, 1e-5f);
        EXPECT_NEAR(p.actions().move().y, c.expected.y, 1e-5f);
    }
}

TEST(ActionMap, ViewTurnsComeFromThePointerTheArrowKeysAndTheScriptForOneFrame) {
    Pad p;
    ActionMap& map = p.w.actions();
    // Two moves before one step must add up: 10 + 10 across and -4 + 0 in height. The script's 90
    // is already in degrees, so the mouse scale is not applied to it.
    p.w.world().input().move_pointer(10.0f, -4.0f);
    p.w.world().input().move_pointer(10.0f, 0.0f);
    map.scripted().turn(ActionAxes{90.0f, 0.0f});
    p.w.step_frames(1);
    EXPECT_FLOAT_EQ(p.actions().look().x, 20.0f * map.keys.mouse_degrees_per_pixel + 90.0f);
    EXPECT_FLOAT_EQ(p.actions().look().y, -4.0f * map.keys.mouse_degrees_per_pixel);
    p.w.step_frames(1);
    EXPECT_EQ(p.actions().look(), ActionAxes{}) << "a turn reaches one frame only";

    p.w.hold_key(Key::RightArrow);
    p.w.step_frames(1);
    // A held arrow key turns at a rate, so one frame of a sixtieth of a second yields a sixtieth
    // of the per-second figure.
    EXPECT_NEAR(p.actions().look().x, map.keys.key_look_degrees_per_second / 60.0f, 1e-4f);
}

TEST(ActionMap, ATurnThatIsNotANumberIsIgnored) {
    Pad p;
    // One bad axis discards the whole turn: the valid 5 on the other axis must not get through
    // either.
    p.w.actions().scripted().turn(ActionAxes{NAN, 5.0f});
    p.w.step_frames(1);
    EXPECT_EQ(p.actions().look(), ActionAxes{});
    p.w.world().input().move_pointer(INFINITY, 0.0f);
    p.w.step_frames(1);
    EXPECT_EQ(p.actions().look(), ActionAxes{}) << "nor from the pointer";
}

TEST(ActionMap, TwoTouchButtonsOnOneActionHoldItUntilBothLift) {
    Pad p;
    TouchButton* second = nullptr;
    SceneObject& o = p.w.world().create_object("Beam 2");
    o.add_component<Button>();
    second = &o.add_component<TouchButton>();
    second->action = Action::Beam;
    p.touch->press();
    second->press();
    // Both presses land before this step, and lifting the first button must not end the hold the
    // second still has.
    p.w.step_frames(1);
    p.touch->release();
    p.w.step_frames(1);
    EXPECT_TRUE(p.actions().held(Action::Beam));
    second->release();
    p.w.step_frames(1);
    EXPECT_FALSE(p.actions().held(Action::Beam));
}

TEST(ActionMap, ScriptsFindTheMapOnlyWhileItLives) {
    TestWorld w;
    EXPECT_EQ(PlayerActions::of(w.world()), &w.actions());
    {
        // The newest map takes over the lookup for its world. The inner braces end its life before
        // the last check.
        ActionMap replacement(w.world());
        EXPECT_EQ(PlayerActions::of(w.world()), &replacement);
        EXPECT_EQ(ActionMap::of(w.world()), &replacement);
    }
    // The lookup does not fall back to the first map, although `w` still holds it: once the
    // replacement is destroyed, the answer is null.
    EXPECT_EQ(PlayerActions::of(w.world()), nullptr) << "a map gone leaves no dangling actions";
}

}  // namespace
}  // namespace hero_city
