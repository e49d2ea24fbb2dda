// The heroes' on-screen control sets: every action a hero uses has its button, nothing overlaps, a
// touch on a button's middle presses that button only, and hero 1 takes off, climbs, comes down and
// lands through his buttons alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "kits/flight/hero_flight.h"
#include "kits/input/hero_touch_controls.h"
#include "kits/input/touch_button.h"
#include "kits/input/touch_stick.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/control_group.h"
#include "support/character_scene.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

// Pairs a control set with the actions its buttons must cover. The first three tests run over one
// table of these: one compares actions, one compares places on the screen, and one presses the
// buttons in a running world. The last test leaves the table and drives a hero through a single
// set. `why` goes into SCOPED_TRACE, so a failure names the set it came from.
struct SetCase {
    HeroControlSet set;
    std::vector<Action> uses;  ///< what the hero's kits read
    const char* why;
};

// The loops below test a control set once it has a row here. The order inside `uses` is free,
// because both sides are sorted before they are compared.
const SetCase kSets[] = {
    {HeroControlSet::IronMan,
     {Action::Beam, Action::Fly, Action::Jump, Action::Descend, Action::Sprint},
     "hero 1: the beam, take-off and landing, up and down in the air, walking and its jump"},
    {HeroControlSet::Shooter,
     {Action::Fire, Action::Melee, Action::Jump, Action::Sprint},
     "heroes 2 and 3: the gun and the melee"},
    {HeroControlSet::Spider,
     {Action::Web, Action::Jump, Action::Sprint},
     "heroes 4 and 5: the web; a jump lets go of a wall"},
};

// Comparing sorted lists, duplicates included, makes a missing button, a spare button and two
// buttons for one action fail alike.
TEST(HeroTouchControls, EveryActionAHeroUsesHasOneButton) {
    for (const SetCase& c : kSets) {
        SCOPED_TRACE(c.why);
        std::vector<Action> buttons;
        for (const TouchButtonLayout& layout : touch_buttons_of(c.set))
            buttons.push_back(layout.action);
        // Sorting works in place and the table is const, hence the copy.
        std::vector<Action> uses = c.uses;
        std::ranges::sort(buttons);
        std::ranges::sort(uses);
        EXPECT_EQ(buttons, uses);
    }
}

/// A box in fractions of the screen: its lower-left and upper-right corners.
struct Box {
    ActionAxes low;
    ActionAxes high;
};

// The comparisons are strict, so boxes that merely share an edge do not overlap: with a from x 0
// to 0.5 and b from 0.5 to 1, b.low.x < a.high.x is 0.5 < 0.5, which is false.
bool overlap(const Box& a, const Box& b) {
    return a.low.x < b.high.x && b.low.x < a.high.x && a.low.y < b.high.y && b.low.y < a.high.y;
}

TEST(HeroTouchControls, NoTwoControlsOverlapAndAllLieOnTheScreen) {
    // The stick's width on screen follows the height: a 4:3 screen makes it widest.
    constexpr float kNarrowestAspect = 4.0f / 3.0f;
    // A stick's radius is a fraction of the screen height, and dividing by the aspect turns it
    // into a fraction of the width: 0.2 becomes 0.15 to each side. On a wider screen the box only
    // gets narrower, so a layout that passes here passes there too.
    auto stick_box = [](ActionAxes middle, float radius) {
        const ActionAxes half{radius / kNarrowestAspect, radius};
        return Box{{middle.x - half.x, middle.y - half.y}, {middle.x + half.x, middle.y + half.y}};
    };
    for (const SetCase& c : kSets) {
        SCOPED_TRACE(c.why);
        // The sticks go in first, so "control 0" and "control 1" in a failure are the move and
        // look sticks, and the buttons follow from 2 in layout order.
        std::vector<Box> boxes{stick_box(kMoveStickPlace, kMoveStickRadius),
                               stick_box(kLookStickPlace, kLookStickRadius)};
        // A button's place is its middle, so half the size goes to each side.
        for (const TouchButtonLayout& l : touch_buttons_of(c.set))
            boxes.push_back(Box{{l.place.x - l.size.x / 2, l.place.y - l.size.y / 2},
                                {l.place.x + l.size.x / 2, l.place.y + l.size.y / 2}});
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_TRUE(boxes[i].low.x >= 0 && boxes[i].low.y >= 0 && boxes[i].high.x <= 1 &&
                        boxes[i].high.y <= 1)
                << "control " << i;
            // Starting at i + 1 compares each pair once and keeps a box from being compared with
            // itself.
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(overlap(boxes[i], boxes[j])) << "controls " << i << " and " << j;
        }
    }
}

TEST(HeroTouchControls, ATouchOnAButtonsMiddlePressesItsActionOnly) {
    for (const SetCase& c : kSets) {
        SCOPED_TRACE(c.why);
        // A world of its own for each set, so that the searches below find this set's controls
        // alone.
        TestWorld w;
        w.load_scene("Controls", [&](SceneBuilder& b) {
            SceneObject& group = b.object("Controls");
            group.add_component<ControlGroup>();
            add_hero_touch_controls(b, group, c.set);
        });
        for (const TouchButtonLayout& layout : touch_buttons_of(c.set)) {
            SCOPED_TRACE(layout.label);
            std::vector<TouchButton*> under;
            for (TouchButton* button : w.world().find_objects_of_type<TouchButton>())
                if (button->covers(layout.place)) under.push_back(button);
            // The lines below use under[0], so the test must stop here unless exactly one button
            // covers the point.
            ASSERT_EQ(under.size(), 1u);
            EXPECT_EQ(under[0]->label, layout.label);
            for (TouchStick* stick : w.world().find_objects_of_type<TouchStick>())
                EXPECT_FALSE(stick->covers(layout.place)) << stick->object().name();
            under[0]->press();
            w.step_frames(1);
            // Going through all the actions checks both sides at once: the layout's own action
            // must be pressed, and the others must not.
            for (std::size_t i = 0; i < kActionCount; ++i) {
                const auto action = static_cast<Action>(i);
                EXPECT_EQ(w.actions().pressed(action), action == layout.action) << action_name(action);
            }
            under[0]->release();
            // Gives the release a frame of its own, so that it does not fall into the next
            // button's check.
            w.step_frames(1);
        }
    }
}

TEST(HeroTouchControls, HeroOneTakesOffClimbsComesDownAndLandsThroughHisButtons) {
    TouchButton* fly = nullptr;
    TouchButton* up = nullptr;
    TouchButton* down = nullptr;
    CharacterScene s([&](SceneBuilder& b) {
        SceneObject& group = b.object("IronManControls_c");
        group.add_component<ControlGroup>();
        add_hero_touch_controls(b, group, HeroControlSet::IronMan);
    });
    // The buttons are told apart by their action, not by label or order, so a relabelled or
    // reordered layout still works here.
    for (TouchButton* button : s.w.world().find_objects_of_type<TouchButton>()) {
        if (button->action == Action::Fly) fly = button;
        if (button->action == Action::Jump) up = button;
        if (button->action == Action::Descend) down = button;
    }
    ASSERT_TRUE(fly != nullptr && up != nullptr && down != nullptr);
    s.hero->add_component<Rigidbody>();
    HeroFlight& flight = s.hero->add_component<HeroFlight>();
    s.w.step_frames(1);

    // A tap: the button is down for one frame and up in the next. The flight is asserted because
    // the climb below builds on it.
    fly->press();
    s.w.step_frames(1);
    fly->release();
    s.w.step_frames(1);
    ASSERT_TRUE(flight.flying());
    // The height after take-off is the base for the climb. With a fly_speed of 8, for example,
    // half a second must end 4 units above it, give or take 0.2.
    const float hover = s.hero->position().y;

    up->press();
    s.w.step_seconds(0.5);
    up->release();
    EXPECT_NEAR(s.hero->position().y, hover + flight.fly_speed * 0.5f, 0.2f);

    // Two seconds down against half a second up leaves time to lose the climb and the take-off
    // height as well, so the descent ends on the street at height 0.
    down->press();
    s.w.step_seconds(2.0);
    down->release();
    EXPECT_FALSE(flight.flying()) << "coming down onto the street lands him";
    EXPECT_NEAR(s.hero->position().y, 0.0f, 0.05f);
}

}  // namespace
}  // namespace hero_city
