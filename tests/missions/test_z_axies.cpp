// The delayed rotation step: first run 8 game seconds after the object starts, then one a frame; no
// runs booked while the game is paused; the turn by the local rotation's x and y parts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "missions/z_axies.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

int runs_logged(TestWorld& w) {
    int n = 0;
    for (const std::string& line : w.log_texts())
        n += line == "Set Rotation is Zero" ? 1 : 0;
    return n;
}

void load_turning_sign(TestWorld& w) {
    w.load_scene("GamePlay", [](SceneBuilder& b) { b.object("Sign").add_component<ZAxies>(); });
}

TEST(ZAxies, FirstRunsEightSecondsAfterStartThenOnceAFrame) {
    TestWorld w;
    load_turning_sign(w);  // frame 1 books the first run, due at 1/60 + 8 s
    w.step_frames(479);    // frame 480: 8 s of game time, one frame short
    EXPECT_EQ(runs_logged(w), 0);
    w.step_frames(1);
    EXPECT_EQ(runs_logged(w), 1);
    w.step_frames(10);
    EXPECT_EQ(runs_logged(w), 11);
}

TEST(ZAxies, APauseBooksNothingSoNoRunsPileUp) {
    TestWorld w;
    load_turning_sign(w);
    w.step_frames(99);  // frames 1 to 100 book a run each
    w.context().time_scale = 0.0f;
    w.step_frames(600);
    w.context().time_scale = 1.0f;
    int total = 0;
    for (int frame = 0; frame < 1000; ++frame) {
        w.log().clear();
        w.step_frames(1);
        const int runs = runs_logged(w);
        ASSERT_LE(runs, 1) << "frame " << frame << " after the pause";
        total += runs;
    }
    // 100 frames before the pause and 1000 after book 1100 runs; the last 480 are not yet due.
    EXPECT_EQ(total, 1100 - 480);
}

TEST(ZAxies, SetRotationTurnsAboutTheOwnAxesByTheQuaternionsXAndY) {
    TestWorld w;
    load_turning_sign(w);
    SceneObject& sign = *w.find("Sign");
    sign.set_local_rotation(euler(0.0f, 90.0f, 0.0f));  // x = 0, y = sin 45 degrees
    w.log().clear();
    sign.get_component<ZAxies>()->SetRotation();
    const Vec3 angles = euler_angles(sign.local_rotation());
    EXPECT_NEAR(angles.x, 0.0f, 1e-3f);
    EXPECT_NEAR(angles.y, 90.0f + std::sqrt(0.5f), 1e-3f) << "a yaw of 0.7071 degrees more";
    EXPECT_NEAR(angles.z, 0.0f, 1e-3f);
    EXPECT_EQ(runs_logged(w), 1);
}

}  // namespace
}  // namespace hero_city
