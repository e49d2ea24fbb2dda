// The hold on a character's controller: several holders at once, a holder that goes away, and the
// body's gravity taken away for the hold and given back as it was.
#include "platform/kits/character_motion.h"

#include <gtest/gtest.h>

#include "platform/physics/rigidbody.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

/// A controller that only stands somewhere: its capsule is all the other kits ask of it.
class StandingMotion final : public CharacterMotion {
public:
    UprightCapsule capsule_at(Vec3 feet) const override {
        return UprightCapsule{feet + Vec3{0, 1, 0}, 0.5f, 2.0f};
    }
};

class Holder final : public Component {};

struct HoldScene {
    explicit HoldScene(bool body_gravity) {
        w.load_scene("Hold", [&](SceneBuilder& b) {
            SceneObject& hero = b.object("Hero");
            motion = &hero.add_component<StandingMotion>();
            body = &hero.add_component<Rigidbody>();
            body->useGravity = body_gravity;
            body->velocity = Vec3{0, -3, 0};
            flight = &b.object("Flight").add_component<Holder>();
            climb = &b.object("Climb").add_component<Holder>();
        });
    }

    TestWorld w;
    StandingMotion* motion = nullptr;
    Rigidbody* body = nullptr;
    Holder* flight = nullptr;
    Holder* climb = nullptr;
};

TEST(CharacterMotionHold, HeldUntilTheLastHolderLetsGoWithTheBodysGravityGivenBackAsItWas) {
    for (bool gravity : {true, false}) {
        SCOPED_TRACE(gravity ? "a body with gravity" : "a body without gravity");
        HoldScene s(gravity);
        s.motion->hold(*s.flight);
        s.motion->hold(*s.flight);  // twice is once
        EXPECT_TRUE(s.motion->held());
        EXPECT_FALSE(s.body->useGravity);
        EXPECT_EQ(s.body->velocity, Vec3{}) << "the body stands still for the holder";
        s.motion->hold(*s.climb);
        s.motion->release(*s.flight);
        EXPECT_TRUE(s.motion->held()) << "the climb still holds";
        EXPECT_FALSE(s.body->useGravity);
        s.motion->release(*s.flight);  // not a holder any more: nothing
        s.motion->release(*s.climb);
        EXPECT_FALSE(s.motion->held());
        EXPECT_EQ(s.body->useGravity, gravity);
    }
}

TEST(CharacterMotionHold, AHolderWhoseObjectIsDoomedOrGoneHoldsNoMoreAndTheBodyKeepsItsOwnGravity) {
    HoldScene s(true);
    s.motion->hold(*s.flight);
    s.w.world().destroy(s.flight->object());
    EXPECT_FALSE(s.motion->held()) << "doomed";
    EXPECT_FALSE(s.motion->held_by(*s.climb));
    s.w.step_frames(1);
    EXPECT_FALSE(s.motion->held()) << "destroyed";
    s.motion->hold(*s.climb);
    EXPECT_TRUE(s.motion->held_by(*s.climb));
    s.motion->release(*s.climb);
    EXPECT_TRUE(s.body->useGravity) << "the gravity from before the first hold, not the held one";
}

}  // namespace
}  // namespace hero_city
