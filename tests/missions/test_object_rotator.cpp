// Spinning about one local axis: the other angles kept from start, a full circle in 360 / speed
// seconds, the angle's sign following the spin, unknown axes spinning about X, a pause holding it.
#include <gtest/gtest.h>

#include "missions/object_rotator.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

constexpr Vec3 kStartAngles{10, 20, 30};

ObjectRotator& load_spinner(TestWorld& w, Axis axis, float speed) {
    w.load_scene("GamePlay", [axis, speed](SceneBuilder& b) {
        SceneObject& base = b.object("Base");
        base.set_euler_angles(Vec3{0, 60, 0});  // local angles are what spin, whatever the parent
        SceneObject& sign = b.object("Sign", &base);
        sign.set_local_rotation(euler(kStartAngles));
        auto& rotator = sign.add_component<ObjectRotator>();
        rotator.RotateAxis = axis;
        rotator.RotarSpeed = speed;
    });
    return *w.find("Sign")->get_component<ObjectRotator>();
}

TEST(ObjectRotator, SpinsTheChosenAxisAndKeepsTheOthers) {
    struct Case {
        Axis axis;
        Vec3 after_half_second;
        const char* why;
    } const cases[] = {
        {Axis::X, {45, 20, 30}, "X"},
        {Axis::Y, {10, 45, 30}, "Y"},
        {Axis::Z, {10, 20, 45}, "Z"},
        {static_cast<Axis>(7), {45, 20, 30}, "a value that is no axis spins about X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TestWorld w;
        ObjectRotator& rotator = load_spinner(w, c.axis, 90.0f);
        w.step_frames(29);  // with the loading frame's, 30 frames of 1.5 degrees
        EXPECT_NEAR(rotator.OriginalRotate.x, kStartAngles.x, 1e-3f);
        EXPECT_NEAR(rotator.OriginalRotate.y, kStartAngles.y, 1e-3f);
        EXPECT_NEAR(rotator.OriginalRotate.z, kStartAngles.z, 1e-3f);
        const Vec3 a = euler_angles(rotator.object().local_rotation());
        EXPECT_NEAR(a.x, c.after_half_second.x, 1e-2f);
        EXPECT_NEAR(a.y, c.after_half_second.y, 1e-2f);
        EXPECT_NEAR(a.z, c.after_half_second.z, 1e-2f);
    }
}

TEST(ObjectRotator, TurnsAFullCircleInFourSecondsAtNinetyDegreesASecond) {
    TestWorld w;
    ObjectRotator& rotator = load_spinner(w, Axis::Y, 90.0f);
    w.step_frames(239);  // 240 frames in all
    const Vec3 a = euler_angles(rotator.object().local_rotation());
    EXPECT_NEAR(a.x, 10.0f, 1e-2f);
    EXPECT_NEAR(a.z, 30.0f, 1e-2f);
    const bool back_at_zero = rotator.rotateDegree < 1e-2f || rotator.rotateDegree > 360.0f - 1e-2f;
    EXPECT_TRUE(back_at_zero) << rotator.rotateDegree;
    EXPECT_LT(rotator.rotateDegree, 360.0f);
}

TEST(ObjectRotator, ANegativeSpeedKeepsTheAngleBetweenMinus360AndZero) {
    TestWorld w;
    ObjectRotator& rotator = load_spinner(w, Axis::Y, -90.0f);
    w.step_frames(299);  // 5 s: one and a quarter turns backwards
    EXPECT_NEAR(rotator.rotateDegree, -90.0f, 1e-2f);
    EXPECT_NEAR(euler_angles(rotator.object().local_rotation()).y, 270.0f, 1e-2f);
}

TEST(ObjectRotator, StandsStillWhileTheGameIsPaused) {
    TestWorld w;
    ObjectRotator& rotator = load_spinner(w, Axis::Z, 90.0f);
    const float before = rotator.rotateDegree;
    w.context().time_scale = 0.0f;
    w.step_frames(60);
    EXPECT_EQ(rotator.rotateDegree, before);
}

}  // namespace
}  // namespace hero_city
