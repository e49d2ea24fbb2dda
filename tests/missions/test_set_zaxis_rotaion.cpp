// Clearing the roll: at once when the object is created, then every 5 game seconds; pitch and yaw
// kept, in world angles even under a turned parent.
#include <gtest/gtest.h>

#include "missions/set_zaxis_rotaion.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

void expect_angles(const SceneObject& o, Vec3 expected) {
    const Vec3 a = o.euler_angles();
    EXPECT_NEAR(a.x, expected.x, 1e-3f);
    EXPECT_NEAR(a.y, expected.y, 1e-3f);
    EXPECT_NEAR(a.z, expected.z, 1e-3f);
}

TEST(SetZaxisRotaion, ClearsTheRollAtOnceThenEveryFiveSeconds) {
    TestWorld w;
    w.load_scene("GamePlay", [](SceneBuilder& b) {
        SceneObject& carrier = b.object("Carrier");
        carrier.set_euler_angles(Vec3{0, 45, 0});
        SceneObject& car = b.object("Car", &carrier);
        car.set_euler_angles(Vec3{10, 20, 30});
        car.add_component<setZaxisRotaion>();
    });
    SceneObject& car = *w.find("Car");
    expect_angles(car, Vec3{10, 20, 0});

    car.set_euler_angles(Vec3{10, 20, 30});
    w.step_frames(299);  // frame 300: one frame short of 5 s after the first clearing
    expect_angles(car, Vec3{10, 20, 30});
    w.step_frames(1);
    expect_angles(car, Vec3{10, 20, 0});
}

TEST(SetZaxisRotaion, AnObjectCreatedInactiveStartsClearingWhenFirstActivated) {
    TestWorld w;
    w.load_scene("GamePlay", [](SceneBuilder& b) {
        SceneObject& car = b.object("Car");
        car.set_euler_angles(Vec3{0, 0, 30});
        car.add_component<setZaxisRotaion>();
        car.set_active(false);
    });
    SceneObject& car = *w.find_any("Car");
    w.step_frames(400);
    expect_angles(car, Vec3{0, 0, 30});
    car.set_active(true);
    w.step_frames(1);
    expect_angles(car, Vec3{0, 0, 0});
}

}  // namespace
}  // namespace hero_city
