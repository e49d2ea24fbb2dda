// The soldier-AI kit in a fight: a unit that sees the hero chases it along the streets, fires, and the
// hero's health drops; cover, hearing, and what a unit never fights.
#include "kits/soldier/soldier_pursuit.h"

#include <gtest/gtest.h>

#include <vector>

#include "kits/soldier/nav_graph.h"
#include "kits/soldier/soldier_aim_turn.h"
#include "kits/soldier/soldier_lookout.h"
#include "kits/soldier/soldier_rifle.h"
#include "kits/soldier/soldier_tactics.h"
#include "kits/soldier/soldier_voice.h"
#include "platform/kits/character_gun.h"
#include "platform/kits/character_health.h"
#include "platform/physics/collider.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

/// A gun whose shots only make noise.
class NoisyGun final : public CharacterGun {
protected:
    // The empty body leaves health and physics alone, so a call to fire() can reach the soldier
    // only as a sound.
    void handle_shot() override {}
};

/// One city block (x and z from 2 to 18) with a street round it, its four corners as waypoints; a
/// soldier at the block's south-west corner facing east (+X); the hero, tagged "Player", with its
/// health, a body and a gun.
struct Street {
    TestWorld w;
    SceneObject* soldier = nullptr;
    SoldierLookout* lookout = nullptr;
    SoldierTactics* tactics = nullptr;
    SoldierPursuit* pursuit = nullptr;
    SoldierRifle* rifle = nullptr;
    SoldierVoice* voice = nullptr;
    SceneObject* hero = nullptr;
    CharacterHealth* hero_health = nullptr;
    NoisyGun* hero_gun = nullptr;
    // Voice lines in the order they were spoken, filled by the subscription at the end of the
    // constructor.
    std::vector<VoiceLine> lines;

    explicit Street(Vec3 hero_at) {
        w.install_physics();
        w.load_scene("Street", [&](SceneBuilder& b) {
            SceneObject& block = b.object("Block");
            // In height the box spans 1.5 ± 2.5, so -1 to 4, which blocks a view at ground level.
            // The waypoints at 0 and 20 stay two units clear of its walls.
            block.set_position({10, 1.5f, 10});
            block.add_component<Collider>().size = Vec3{16, 5, 16};
            NavGraph& streets = b.object("Streets").add_component<NavGraph>();
            streets.Points = {{0, 0, 0}, {20, 0, 0}, {20, 0, 20}, {0, 0, 20}};
            // Each pair holds two indices into Points. The pairs close the ring without a
            // diagonal, so a walk from (0, 0) to (20, 20) must pass one of the other two corners.
            streets.Links = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};

            soldier = &b.tagged("Soldier", "TAI");
            soldier->set_euler_angles({0, 90, 0});
            lookout = &soldier->add_component<SoldierLookout>();
            tactics = &soldier->add_component<SoldierTactics>();
            voice = &soldier->add_component<SoldierVoice>();
            pursuit = &soldier->add_component<SoldierPursuit>();
            pursuit->attack_range = 8.0f;
            soldier->add_component<SoldierAimTurn>();
            rifle = &soldier->add_component<SoldierRifle>();
            // At 5 points a hit and one shot a second, 100 points of health outlast nineteen hits,
            // so the short bursts of fire in these tests wound the hero without ending the fight.
            rifle->damage = 5.0f;
            rifle->shots_per_second = 1.0f;

            hero = &b.tagged("Hero", "Player");
            hero->set_position(hero_at);
            hero_health = &hero->add_component<CharacterHealth>();
            // The body and the gun are children of the hero, so a test that moves the hero moves
            // both along with it.
            Collider& body = b.object("Hero Body", hero).add_component<Collider>();
            body.shape = ColliderShape::Sphere;
            body.radius = 0.5f;
            hero_gun = &b.object("Hero Gun", hero).add_component<NoisyGun>();
        });
        // Subscribing has to wait until the scene is built, because `voice` is set in the callback
        // above. The handler keeps `this`, so a Street must stay where it was constructed.
        voice->spoke.add(*voice, [this](VoiceLine line) { lines.push_back(line); });
    }
};

TEST(SoldierPursuit, ChasesTheHeroRoundTheBlockFiresAndTheHerosHealthDrops) {
    Street s({25, 0, 0});  // east along the street, in plain view
    s.w.step_frames(1);
    EXPECT_EQ(s.lookout->target(), s.hero);
    // The hero is 25 units away, beyond the attack range of 8, so seeing it leads to Chase and not
    // yet to Attack.
    EXPECT_EQ(s.pursuit->state(), SoldierState::Chase);
    s.w.step_seconds(1.0);
    EXPECT_GT(s.soldier->position().x, 3.0f) << "running east towards the hero";
    EXPECT_LT(s.hero_health->health(), 100.0f) << "firing while it closes in";

    // The hero slips round the corner, behind the block.
    s.hero->set_position({25, 0, 25});
    s.w.step_seconds(1.0);
    // The block cuts the view: from x 4 on the south street, the straight line to (25, 25) reaches
    // z 2 at about x 5.7, inside the box.
    EXPECT_EQ(s.lookout->target(), nullptr);
    EXPECT_EQ(s.pursuit->state(), SoldierState::Search);

    // Taken after the hero is lost, so that damage from the first chase cannot satisfy the check
    // at the end.
    const float before = s.hero_health->health();
    bool found_again = false;
    // Up to 20 seconds, one frame at a time, so the position checks below see the soldier on the
    // very frame its attack begins.
    for (int frame = 0; frame < 20 * 60 && !found_again; ++frame) {
        s.w.step_frames(1);
        found_again = s.pursuit->state() == SoldierState::Attack;
    }
    ASSERT_TRUE(found_again) << "it went where it lost the hero, looked round and closed in again";
    EXPECT_LE(distance(s.soldier->position(), s.hero->position()), 8.0f + 0.5f);
    EXPECT_GT(s.soldier->position().x, 18.0f) << "by the street, not through the block";
    s.w.step_seconds(2.0);
    EXPECT_LT(s.hero_health->health(), before);
    EXPECT_EQ(s.lines.front(), VoiceLine::Spotted);
}

TEST(SoldierPursuit, TakesTheNearestCoverPointWhenTheFightBeginsAndFightsFromThere) {
    Street s({0, 0, -30});
    s.soldier->set_euler_angles({0, 180, 0});
    SceneObject& near = s.w.world().create_object("Crates");
    near.set_position({-4, 0, -4});
    SceneObject& far = s.w.world().create_object("Far wall");
    far.set_position({-40, 0, 0});
    // The farther point comes first in the list: taking the first entry would pick the wall 40
    // units away instead of the crates at about 5.7.
    s.pursuit->cover_points = {far, near};
    s.w.step_seconds(0.6);  // its next look
    EXPECT_EQ(s.pursuit->state(), SoldierState::TakeCover);
    s.w.step_seconds(3.0);
    EXPECT_EQ(s.pursuit->state(), SoldierState::InCover);
    EXPECT_TRUE(s.tactics->in_cover());
    EXPECT_EQ(s.tactics->cover.get(), &near);
    EXPECT_GT(s.rifle->shots_fired(), 1u) << "firing from cover";
    // The whole list is compared, so a line spoken twice, or an additional one, fails too.
    EXPECT_EQ(s.lines, (std::vector<VoiceLine>{VoiceLine::Spotted, VoiceLine::TakingCover}));
}

TEST(SoldierLookout, HearsTheHerosShotsWithinItsHearingRange) {
    struct HearCase {
        Vec3 hero_at;
        bool heard;
        const char* why;
    };
    const HearCase cases[] = {
        {{-20, 0, 0}, true, "behind it, out of its sight cone, within hearing"},
        {{-50, 0, 0}, false, "beyond hearing"},
    };
    for (const HearCase& c : cases) {
        SCOPED_TRACE(c.why);
        Street s(c.hero_at);
        s.w.step_frames(1);
        // Both conditions must hold before the shot; a soldier that had already noticed the hero
        // would prove nothing about hearing.
        ASSERT_EQ(s.lookout->target(), nullptr);
        ASSERT_FALSE(s.lookout->alert());
        s.hero_gun->fire();
        // No frame runs between the shot and this check, so the alert has to be raised within the
        // call to fire().
        EXPECT_EQ(s.lookout->alert(), c.heard);
        Vec3 where{};
        EXPECT_EQ(s.lookout->last_known(where), c.heard);
        // `where` was filled before this wait, so the -20 checked below is the place known right
        // after the shot, not a later sighting.
        s.w.step_seconds(6.0);
        if (c.heard) {
            EXPECT_FLOAT_EQ(where.x, -20.0f);
            EXPECT_EQ(s.lookout->target(), s.hero) << "it turned to look where the shot came from";
        }
    }
}

TEST(SoldierLookout, NeverFightsATaggedObjectThatCannotBeHurt) {
    Street s({30, 0, 0});
    SceneObject& manager = s.w.world().create_object("Mission manager");
    // This object has no health and stands at x 5, straight between the soldier and the hero at
    // 30. A choice by distance alone would settle on it.
    manager.set_tag("Players");
    manager.set_position({5, 0, 0});
    s.w.step_seconds(2.5);  // past the first look for who is tagged
    EXPECT_EQ(s.lookout->target(), s.hero);
}

TEST(SoldierLookout, SeesOnlyWithinItsSightConeUntilAlert) {
    Street s({0, 0, 20});  // 90 degrees to the soldier's left of its heading
    s.w.step_seconds(1.0);
    EXPECT_EQ(s.lookout->target(), nullptr);
    s.lookout->look_all_around();
    // No frame is stepped after look_all_around(), so the call itself must find the hero.
    EXPECT_EQ(s.lookout->target(), s.hero);
}

TEST(SoldierPursuit, ADeadUnitStandsStill) {
    Street s({25, 0, 0});
    s.w.step_frames(10);
    s.tactics->die();
    // Recorded after the death, in the middle of the chase. The run goes along X, so comparing x
    // is enough to show a step.
    const Vec3 where = s.soldier->position();
    s.w.step_seconds(2.0);
    EXPECT_EQ(s.pursuit->state(), SoldierState::Dead);
    EXPECT_FLOAT_EQ(s.soldier->position().x, where.x);
}

}  // namespace
}  // namespace hero_city
