// A carried person rides at the hero's side wherever the hero goes, turned as the hero is, and
// stays put when there is no hero to follow.
#include "content/carried_person.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/test_world.h"

namespace hero_city {
namespace {

struct Carry {
    TestWorld w;
    SceneObject* hero = nullptr;
    SceneObject* person = nullptr;
    CarriedPerson* carry = nullptr;

    explicit Carry(bool with_hero) {
        w.load_scene("GamePlay", [this, with_hero](SceneBuilder& b) {
            if (with_hero) hero = &b.tagged("Hero", "Player");
            // An inactive hero of another level is no one to follow.
            b.tagged("Other Hero", "Player").set_active(false);
            person = &b.object("Person");
            person->set_position(Vec3{5, 0, 5});
            carry = &person->add_component<CarriedPerson>();
            carry->offset = Vec3{0, 1, -1};
            person->set_active(false);
        });
    }
};

void expect_near(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(CarriedPerson, RidesBesideTheHeroInTheHerosOwnFrameOnceShown) {
    Carry c(true);
    c.hero->set_position(Vec3{10, 0, 20});
    c.hero->set_euler_angles(Vec3{0, 90, 0});  // facing +X: behind him is -X
    c.person->set_active(true);
    expect_near(c.person->position(), Vec3{9, 1, 20});

    // The hero moves during the frame; the person keeps up after the hero's own moves.
    c.hero->set_position(Vec3{30, 4, 20});
    c.w.step_frames(1);
    expect_near(c.person->position(), Vec3{29, 5, 20});
    const Vec3 facing = c.person->forward();
    expect_near(facing, Vec3{1, 0, 0});
}

TEST(CarriedPerson, StaysWhereItIsWithNoHeroInTheScene) {
    Carry c(false);
    c.person->set_active(true);
    c.w.step_frames(3);
    expect_near(c.person->position(), Vec3{5, 0, 5});
}

TEST(CarriedPerson, AHiddenPersonDoesNotMoveAndFindsTheHeroAgainWhenShownAgain) {
    Carry c(true);
    c.person->set_active(true);
    c.w.step_frames(1);
    c.person->set_active(false);
    c.hero->set_position(Vec3{-40, 0, 0});
    c.w.step_frames(1);
    expect_near(c.person->position(), Vec3{0, 1, -1});
    c.person->set_active(true);
    expect_near(c.person->position(), Vec3{-40, 1, -1});
}

}  // namespace
}  // namespace hero_city
