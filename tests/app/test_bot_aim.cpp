// The bot's view turns and stick pushes: a turn puts the point under the crosshair from the shot's
// origin, and a push walks the way asked whatever way the view faces.
#include "app/bot_aim.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/ui/camera.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

struct AimCase {
    float yaw;    ///< the view's heading now, degrees
    float pitch;  ///< the view's pitch now, degrees, up above 0
    Vec3 origin;
    Vec3 point;
    float turn_x;
    float turn_y;
    const char* why;
};

TEST(BotAim, TurnsTheViewSoThatItsForwardFromTheOriginRunsThroughThePoint) {
    const AimCase cases[] = {
        {0, 0, {0, 0, 0}, {10, 0, 10}, 45, 0, "a quarter to the right across the ground"},
        {90, 0, {0, 0, 0}, {0, 0, 10}, -90, 0, "back to the left"},
        {170, 0, {0, 0, 0}, {-1, 0, -10}, 15.71f, 0, "the short way round, past 180"},
        {0, 20, {0, 2, 0}, {0, 12, 10}, 0, 25, "up from a raised origin: 45 degrees, 20 already"},
        {0, 0, {5, 1, 5}, {5, 1, 5}, 0, 0, "the point at the origin: no turn"},
    };
    for (const AimCase& c : cases) {
        SCOPED_TRACE(c.why);
        TestWorld w;
        SceneObject& eye = w.world().create_object("Eye");
        eye.set_rotation(euler(-c.pitch, c.yaw, 0));
        const Camera& view = eye.add_component<Camera>();
        const ActionAxes turn = BotAim::turn_towards(view, c.origin, c.point);
        EXPECT_NEAR(turn.x, c.turn_x, 0.01f);
        EXPECT_NEAR(turn.y, c.turn_y, 0.01f);
        if (c.point == c.origin) continue;
        eye.set_rotation(euler(-(c.pitch + turn.y), c.yaw + turn.x, 0));
        EXPECT_NEAR(BotAim::off_aim(view, c.origin, c.point), 0.0f, 0.05f) << "the turned view is on it";
    }
}

TEST(BotAim, PushesTheStickTheWayAskedRelativeToTheViewsHeading) {
    TestWorld w;
    SceneObject& eye = w.world().create_object("Eye");
    const Camera& view = eye.add_component<Camera>();
    eye.set_rotation(euler(-30, 90, 0));  // looking east and down
    const ActionAxes east = BotAim::stick_along(view, Vec3{5, -3, 0});
    EXPECT_NEAR(east.x, 0.0f, 1e-5f);
    EXPECT_NEAR(east.y, 1.0f, 1e-5f);
    const ActionAxes south = BotAim::stick_along(view, Vec3{0, 0, -2});
    EXPECT_NEAR(south.x, 1.0f, 1e-5f) << "south is to the right of a view to the east";
    EXPECT_NEAR(south.y, 0.0f, 1e-5f);
    const ActionAxes none = BotAim::stick_along(view, Vec3{0, 4, 0});
    EXPECT_EQ(none, ActionAxes{}) << "straight up is no way across the ground";
}

}  // namespace
}  // namespace hero_city
