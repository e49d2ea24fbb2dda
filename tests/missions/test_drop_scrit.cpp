// The drop points of the rescue levels and whole rescues, entered through Bullet trigger volumes:
// deliveries, the completion report, two colliders of the hero in one step, and entries that only log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/trigger_missions_fixture.h"

namespace hero_city {
namespace {

using Lines = std::vector<std::string>;

/// "Count Is :" lines in the log, which the manager writes at every rescue step.
Lines count_lines(TriggerMissionsFixture& f) {
    Lines out;
    for (const std::string& text : f.test().log_texts(LogLevel::Info))
        if (text.starts_with("Count Is :")) out.push_back(text);
    return out;
}

TEST(Drop, TheFirstDeliveryBringsThePickUpPointBackAfterAnotherObjectEnteredFirst) {
    for (const RescueNames& r : kRescueLevels) {
        SCOPED_TRACE(r.level);
        TriggerMissionsFixture f({.level = r.level});
        f.reveal_pick_point();
        f.hero_enters(r.pick);
        ASSERT_EQ(f.rescue_step(), 1);
        f.test().log().clear();

        f.move_into(f.object("Soldier"), r.drop);
        EXPECT_EQ(f.rescue_step(), 1);
        EXPECT_TRUE(f.test().log_texts().empty());

        f.hero_enters(r.drop);
        EXPECT_EQ(f.rescue_step(), 2);
        EXPECT_EQ(f.test().log_texts(), (Lines{"Trigger Function Call", "Count Is :2"}));
        EXPECT_FALSE(f.missions().shown(person(r.carried, 1)));
        EXPECT_TRUE(f.missions().shown(person(r.waiting, 2)));
        EXPECT_TRUE(f.missions().shown(r.pick));
        EXPECT_TRUE(f.marker(r.pick).shown());
        EXPECT_FALSE(f.missions().shown(r.drop));
        EXPECT_TRUE(f.marker(r.drop).shown());
    }
}

TEST(Drop, OnlyAHeroWhoCarriesSomeoneCounts) {
    // Steps 0, 2 and 4 belong to the pick-up point (or end the rescue): a drop point found shown
    // then changes nothing and reports nothing.
    for (int step : {0, 2, 4}) {
        SCOPED_TRACE(step);
        TriggerMissionsFixture f({.level = 10, .objectives = 3});
        f.missions().set_pref("CountsL6", step);
        f.object("dropobjectl10").set_active(true);
        f.test().log().clear();
        f.hero_enters("dropobjectl10");
        EXPECT_EQ(f.rescue_step(), step);
        EXPECT_EQ(f.test().log_texts(), Lines{"Trigger Function Call"});
        EXPECT_EQ(f.completion_reports(), 0);
        EXPECT_TRUE(f.marker("dropobjectl10").shown());
    }
}

struct RunCase {
    int level;
    int hero_colliders;
};

TEST(Rescue, RunsFromTheFirstPickUpToTheSecondDeliveryWhateverEntersOnTheWay) {
    // With two colliders the hero enters every point twice in one physics step. A point that hides
    // itself drops the second entry, but the drop point stays shown after the second delivery, so
    // only the steps' own order keeps a fifth step from being counted there.
    const RunCase cases[] = {{8, 1}, {10, 1}, {12, 1}, {8, 2}, {10, 2}, {12, 2}};
    for (const RunCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", colliders " << c.hero_colliders);
        TriggerMissionsFixture f({.level = c.level, .hero_colliders = c.hero_colliders, .objectives = 3});
        const RescueNames& r = f.rescue();
        f.reveal_pick_point();
        f.test().log().clear();
        SceneObject& soldier = f.object("Soldier");

        std::vector<int> steps;
        for (const char* point : {r.pick, r.drop, r.pick, r.drop}) {
            f.move_into(soldier, point);
            f.hero_enters(point);
            steps.push_back(f.rescue_step());
        }
        EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4}));
        EXPECT_EQ(count_lines(f), (Lines{"Count Is :1", "Count Is :2", "Count Is :3", "Count Is :4"}));
        EXPECT_EQ(f.completion_reports(), 1);
        for (int k : {1, 2}) {
            EXPECT_FALSE(f.missions().shown(person(r.waiting, k)));
            EXPECT_FALSE(f.missions().shown(person(r.carried, k)));
        }
        EXPECT_FALSE(f.missions().shown(r.pick));
        EXPECT_FALSE(f.marker(r.pick).shown());
        EXPECT_TRUE(f.missions().shown(r.drop));
        EXPECT_FALSE(f.marker(r.drop).shown());
        EXPECT_TRUE(f.missions().errors().empty());
    }
}

TEST(Drop, MissingReferencesAreNamedAndTheRestGoesOn) {
    struct Case {
        const char* why;
        void (*author)(AuthoredMissions&);
        bool markers;
        Lines errors;
        int step_after;
        bool pick_shown;
    };
    const Case cases[] = {
        {"an unset carried person",
         [](AuthoredMissions& a) { a.manager.DropManlevel10 = {nullptr}; },
         true,
         {"DropManlevel10 at Index->0 has not been assigned in the inspector !"},
         2,
         true},
        {"an unset pick-up point",
         [](AuthoredMissions& a) { a.manager.pickobjectl10 = nullptr; },
         true,
         {"pickobjectl10 has not been assigned in the inspector !",
          "pickobjectl10 has not been assigned in the inspector !"},
         2,
         false},
        {"points without minimap markers",
         nullptr,
         false,
         {"No minimap marker on 'pickobjectl10' in the inspector !"},
         2,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TriggerMissionsFixture f({.level = 10, .rescue_markers = c.markers, .author = c.author});
        // As the first pick-up leaves it.
        f.missions().set_pref("CountsL6", 1);
        f.object("pickobjectl10").set_active(false);
        f.object("dropobjectl10").set_active(true);
        f.test().log().clear();
        f.hero_enters("dropobjectl10");
        EXPECT_EQ(f.missions().errors(), c.errors);
        EXPECT_EQ(f.rescue_step(), c.step_after);
        EXPECT_EQ(f.missions().shown("pickobjectl10"), c.pick_shown);
        EXPECT_FALSE(f.missions().shown("dropobjectl10"));
    }
}

}  // namespace
}  // namespace hero_city
