// The height reset: back to world height -4 where the object stands, whatever its parent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "missions/iron_manpostion_height_resetafter60scond.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

// Drops an object far above the ground, under a raised and turned carrier, and checks where one
// direct PostionReset() call leaves it.
TEST(HeightReset, PutsTheObjectAtWorldHeightMinusFourKeepingItsGroundPosition) {
    TestWorld w;
    w.load_scene("Sky", [](SceneBuilder& b) {
        SceneObject& carrier = b.object("Carrier");
        carrier.set_position(Vec3{0, 100, 0});
        carrier.set_euler_angles(Vec3{0, 90, 0});
        SceneObject& flyer = b.object("Flyer", &carrier);
        // World coordinates, while the carrier stands at height 100: a -4 written as a local
        // height would leave the flyer at world 96.
        flyer.set_position(Vec3{12, 130, -7});
        flyer.add_component<ironManpostionHeightResetafter60scond>();
    });
    SceneObject& flyer = *w.find("Flyer");
    auto& reset = *flyer.get_component<ironManpostionHeightResetafter60scond>();
    // Cleared so that the exact comparison at the end sees only what the reset logs.
    w.log().clear();
    reset.PostionReset();
    EXPECT_NEAR(flyer.position().x, 12.0f, 1e-4f);
    EXPECT_NEAR(flyer.position().y, -4.0f, 1e-4f);
    EXPECT_NEAR(flyer.position().z, -7.0f, 1e-4f);
    EXPECT_NEAR(distance(reset.a, Vec3{12, -4, -7}), 0.0f, 1e-4f);
    EXPECT_EQ(w.log_texts(), std::vector<std::string>{"Postion set"});
}

}  // namespace
}  // namespace hero_city
