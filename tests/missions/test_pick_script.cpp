// The pick-up points of the rescue levels, entered through Bullet trigger volumes: who counts, what
// the hero takes along, which entries only log, and what a scene without its references logs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "missions/pick_script.h"
#include "support/trigger_missions_fixture.h"

namespace hero_city {
namespace {

using Lines = std::vector<std::string>;

/// Reveals the rescue level's pick-up point and clears the log.
void reach_pick_up(TriggerMissionsFixture& f) {
    // Revealing comes before clearing: lines logged on the way must be gone before a test compares
    // the whole log with what one entry writes.
    f.reveal_pick_point();
    f.test().log().clear();
}

// Two bodies pass through the same volume in turn. The soldier must leave the step at 0, so that
// the hero's later entry is still the first pick-up and moves it to 1.
TEST(PickUp, TheHeroTakesTheFirstPersonAfterAnotherObjectEnteredFirst) {
    for (const RescueNames& r : kRescueLevels) {
        SCOPED_TRACE(r.level);
        TriggerMissionsFixture f({.level = r.level});
        reach_pick_up(f);
        ASSERT_TRUE(f.missions().shown(r.pick));

        f.move_into(f.object("Soldier"), r.pick);
        EXPECT_EQ(f.rescue_step(), 0);
        // Not even "Trigger Call" appears, so that line stands for the hero's entry and not for
        // just any body in the volume.
        EXPECT_TRUE(f.test().log_texts().empty());
        EXPECT_TRUE(f.missions().shown(r.pick));

        f.hero_enters(r.pick);
        EXPECT_EQ(f.rescue_step(), 1);
        // The number logged is the step after counting: 0 becomes 1, hence "Count Is :1". Level 8
        // writes one more line before it and one after, and the comparison is exact in order and
        // number.
        const Lines expected = r.level == 8
                                   ? Lines{"Trigger Call", "On Trigger Enter", "Count Is :1", "Count 1"}
                                   : Lines{"Trigger Call", "Count Is :1"};
        EXPECT_EQ(f.test().log_texts(), expected);
        // Taking someone along swaps two objects: the waiting person is hidden and the carried one
        // with the same number shown. Person 2 must stay untouched, which catches a wrong index.
        EXPECT_TRUE(f.missions().shown(person(r.carried, 1)));
        EXPECT_FALSE(f.missions().shown(person(r.waiting, 1)));
        EXPECT_TRUE(f.missions().shown(person(r.waiting, 2)));
        EXPECT_FALSE(f.missions().shown(person(r.carried, 2)));
        EXPECT_TRUE(f.missions().shown(r.drop));
        EXPECT_FALSE(f.missions().shown(r.pick));
        EXPECT_FALSE(f.marker(r.pick).shown());
        EXPECT_TRUE(f.marker(r.drop).shown());
    }
}

TEST(PickUp, TheSecondPickUpTakesTheSecondPersonAndOnlyLevelEightShowsTheDropMarkerAgain) {
    for (const RescueNames& r : kRescueLevels) {
        SCOPED_TRACE(r.level);
        TriggerMissionsFixture f({.level = r.level});
        reach_pick_up(f);
        // One full trip, pick-up and delivery, moves the step from 0 to 2, where the hero's hands
        // are empty again and person 2 is next.
        f.rescue_people(1);
        ASSERT_EQ(f.rescue_step(), 2);
        // Hidden by hand so that the last check can tell whether the second pick-up itself shows
        // the marker; one left shown from the first trip would blur the difference.
        f.marker(r.drop).hide();
        f.test().log().clear();

        f.hero_enters(r.pick);
        EXPECT_EQ(f.rescue_step(), 3);
        const Lines expected = r.level == 8
                                   ? Lines{"Trigger Call", "On Trigger Enter", "Count Is :3", "Count 3"}
                                   : Lines{"Trigger Call", "Count Is :3"};
        EXPECT_EQ(f.test().log_texts(), expected);
        EXPECT_TRUE(f.missions().shown(person(r.carried, 2)));
        EXPECT_FALSE(f.missions().shown(person(r.waiting, 2)));
        EXPECT_FALSE(f.missions().shown(person(r.carried, 1)));
        EXPECT_TRUE(f.missions().shown(r.drop));
        EXPECT_FALSE(f.missions().shown(r.pick));
        EXPECT_FALSE(f.marker(r.pick).shown());
        EXPECT_EQ(f.marker(r.drop).shown(), r.level == 8);
    }
}

TEST(PickUp, OnlyAHeroWithEmptyHandsCounts) {
    // Steps 1, 3 and 4 belong to the drop point: a hero who carries someone (or is done) and finds
    // the pick-up point shown changes nothing.
    for (int step : {1, 3, 4}) {
        // 0 and 2 are left out because a pick-up counts there, taking the step to 1 and 3.
        SCOPED_TRACE(step);
        TriggerMissionsFixture f({.level = 10});
        reach_pick_up(f);
        // Written straight into the stored count: no trip has been played, so person 1 still waits
        // and the point is still shown.
        f.missions().set_pref("CountsL6", step);
        f.hero_enters("pickobjectl10");
        EXPECT_EQ(f.rescue_step(), step);
        EXPECT_EQ(f.test().log_texts(), Lines{"Trigger Call"});
        EXPECT_TRUE(f.missions().shown("picklManevel10 1"));
        EXPECT_TRUE(f.missions().shown("pickobjectl10"));
        EXPECT_TRUE(f.marker("pickobjectl10").shown());
    }
}

TEST(PickUp, OutsideTheRescueLevelsAPickUpPointOnlyLogs) {
    // Level 7 gets a point built by hand: a box 4 units wide that reports entries as a trigger,
    // with the pick-up script on it.
    TriggerMissionsFixture f({.level = 7, .author = [](AuthoredMissions& a) {
                                  SceneObject& point = a.builder.object("Stray Pick-up");
                                  point.set_position(TriggerMissionsFixture::kPickPosition);
                                  auto& box = point.add_component<Collider>();
                                  box.size = Vec3{4, 4, 4};
                                  box.isTrigger = true;
                                  point.add_component<pickScript>();
                              }});
    f.test().log().clear();
    f.hero_enters("Stray Pick-up");
    EXPECT_EQ(f.test().log_texts(), Lines{"Trigger Call"});
    EXPECT_EQ(f.rescue_step(), 0);
}

TEST(PickUp, MissingReferencesAreNamedAndTheRestGoesOn) {
    struct Case {
        const char* why;
        void (*author)(AuthoredMissions&);
        bool markers;
        Lines errors;
        int step_after;
        bool drop_shown;
    };
    // Each case takes away one thing and expects exactly one error. Only the missing manager keeps
    // the step at 0; without a carried person, drop point or marker it still reaches 1.
    const Case cases[] = {
        {"no mission manager: nothing is counted",
         [](AuthoredMissions& a) { a.manager.set_enabled(false); },
         true,
         {"No gamemanager_hero has been found in the scene !"},
         0,
         false},
        {"an unset carried person",
         [](AuthoredMissions& a) { a.manager.DropManlevel10.clear(); },
         true,
         {"DropManlevel10 at Index->0 has not been assigned in the inspector !"},
         1,
         true},
        {"an unset drop point",
         [](AuthoredMissions& a) { a.manager.dropobjectl10 = nullptr; },
         true,
         {"dropobjectl10 has not been assigned in the inspector !"},
         1,
         false},
        {"a pick-up point without a minimap marker",
         nullptr,
         false,
         {"No minimap marker on 'pickobjectl10' in the inspector !"},
         1,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TriggerMissionsFixture f({.level = 10, .rescue_markers = c.markers, .author = c.author});
        f.hero_enters("pickobjectl10");
        EXPECT_EQ(f.missions().errors(), c.errors);
        EXPECT_EQ(f.missions().pref("CountsL6"), c.step_after);
        EXPECT_EQ(f.missions().shown("dropobjectl10"), c.drop_shown);
        // Person 1 still waits only where nothing was counted; otherwise they are gone, even if
        // there was no carried person to show instead.
        EXPECT_EQ(f.missions().shown("picklManevel10 1"), c.step_after == 0);
    }
}

}  // namespace
}  // namespace hero_city
