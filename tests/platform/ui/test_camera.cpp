// Cameras: which one is the main camera, where it looks from and along, and screen points mapped
// onto its view.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/ui/camera.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

::testing::AssertionResult near(Vec3 actual, Vec3 expected) {
    // The tolerance is absolute and applies to each component, which leaves room for float
    // rounding in the rotations and divisions checked here. A NaN component makes its comparison
    // false, so it ends in the failure message.
    constexpr float kTolerance = 1e-5f;
    if (std::fabs(actual.x - expected.x) <= kTolerance && std::fabs(actual.y - expected.y) <= kTolerance &&
        std::fabs(actual.z - expected.z) <= kTolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

/// Three cameras made in the order "First", "Second", "Third"; "First" sits under "Rig". Each case
/// marks and hides some of them and names the one `Camera::main` must return ("" for none).
struct Cameras {
    // All three are null until the scene callback fills them. They point at components inside the
    // test's world, so they are usable only while that world lives.
    Camera* first = nullptr;
    Camera* second = nullptr;
    Camera* third = nullptr;
};

// `arrange` runs once the scene is loaded, and `Camera::main` is asked straight afterwards with no
// frame stepped in between. Every change must therefore count at once.
struct MainCase {
    std::function<void(World&, Cameras&)> arrange;
    const char* expected;
    const char* why;
};

TEST(MainCamera, IsTheFirstEnabledCameraMarkedMainOnAnActiveObject) {
    // The cases that rule a camera out also mark a later one, so the search has to move on to
    // "Third" instead of giving up. Only the last case leaves nothing to fall back on.
    const MainCase cases[] = {
        {[](World&, Cameras&) {}, "", "no camera is marked main"},
        {[](World&, Cameras& c) { c.third->is_main = true; }, "Third", "the only one marked main"},
        {[](World&, Cameras& c) { c.second->is_main = c.third->is_main = true; }, "Second",
         "two marked: the first made"},
        {[](World&, Cameras& c) { c.first->is_main = c.second->is_main = c.third->is_main = true; }, "First",
         "a child made first still comes first"},
        {[](World&, Cameras& c) {
             c.second->is_main = c.third->is_main = true;
             c.second->object().set_active(false);
         },
         "Third", "inactive object"},
        {[](World&, Cameras& c) {
             c.first->is_main = c.third->is_main = true;
             // "First" keeps its own active flag here and only "Rig" is switched off, so looking
             // at the camera's own object alone would wrongly give "First".
             c.first->object().parent()->set_active(false);
         },
         "Third", "parent inactive"},
        {[](World&, Cameras& c) {
             c.second->is_main = c.third->is_main = true;
             c.second->set_enabled(false);
         },
         "Third", "camera disabled"},
        {[](World& w, Cameras& c) {
             c.second->is_main = c.third->is_main = true;
             // No frame runs after this request, so the camera has to be passed over because its
             // destruction was asked for, not because it is already gone.
             w.destroy(c.second->object());
         },
         "Third", "destroyed this frame"},
        {[](World&, Cameras& c) {
             c.third->is_main = true;
             c.third->set_enabled(false);
         },
         "", "the only main camera disabled"},
    };
    for (const MainCase& c : cases) {
        SCOPED_TRACE(c.why);
        // A new world for each case keeps the marks and hidden objects of one case out of the
        // next.
        TestWorld w;
        Cameras cameras;
        w.load_scene("Cameras", [&cameras](SceneBuilder& b) {
            // The order of these calls is what the expected names rest on: "First" is made before
            // "Second" although it sits one level deeper.
            SceneObject& rig = b.object("Rig");
            cameras.first = &b.object("First", &rig).add_component<Camera>();
            cameras.second = &b.object("Second").add_component<Camera>();
            cameras.third = &b.object("Third").add_component<Camera>();
        });
        c.arrange(w.world(), cameras);
        Camera* main = Camera::main(w.world());
        // A null result becomes "" before the comparison, so the cases without a main camera never
        // read through a null pointer.
        EXPECT_EQ(main != nullptr ? main->object().name() : "", c.expected);
    }
}

TEST(MainCamera, NoneInAWorldWithoutCameras) {
    TestWorld w;
    // The world holds one object without a camera, so the search has something to walk past before
    // it answers null.
    w.world().create_object("Empty");
    EXPECT_EQ(Camera::main(w.world()), nullptr);
}

TEST(CameraPose, LooksFromItsObjectsWorldPositionAlongItsPlusZ) {
    TestWorld w;
    SceneObject& rig = w.world().create_object("Rig");
    rig.set_position({10, 0, 0});
    rig.set_euler_angles({0, 90, 0});
    SceneObject& eye = w.world().create_object("Eye");
    eye.set_parent(&rig);
    // The local pose is set after the parent, so it is relative to the rig whatever parenting does
    // to the pose held before.
    eye.set_local_position({0, 2, 1});
    eye.set_local_rotation(euler(30, 0, 0));
    const Camera& camera = eye.add_component<Camera>();

    // The rig turns +Z onto +X, so the eye's local (0, 2, 1) lies at x + 1; pitching down 30 degrees
    // under that yaw points along +X and below the horizon.
    EXPECT_TRUE(near(camera.position(), {11, 2, 0}));
    // Pitching by 30 degrees leaves cos 30, about 0.866, along +X and takes y to -sin 30 = -0.5; z
    // stays 0 because the yaw is exactly a quarter turn.
    EXPECT_TRUE(near(camera.forward(), {std::cos(30 * 3.14159265f / 180), -0.5f, 0}));
}

struct ViewportCase {
    Vec3 pixels;
    Vec3 viewport;
    const char* why;
};

TEST(ScreenToViewport, DividesPixelsByTheScreenSizeFromTheBottomLeft) {
    // Each side is divided on its own: 480 / 1920 = 0.25 and 810 / 1080 = 0.75, while -192 / 1920
    // = -0.1 and 2160 / 1080 = 2 pass through unclamped.
    const ViewportCase cases[] = {
        {{0, 0, 0}, {0, 0, 0}, "bottom-left corner"},
        {{1920, 1080, 0}, {1, 1, 0}, "top-right corner"},
        {{480, 810, 7}, {0.25f, 0.75f, 7}, "y counts up from the bottom; z is kept"},
        {{-192, 2160, 0}, {-0.1f, 2, 0}, "off the screen is not clamped"},
    };
    TestWorld w;
    headless_device(w.context()).set_screen(1920, 1080, 96);
    const Camera& camera = w.world().create_object("Main Camera").add_component<Camera>();
    for (const ViewportCase& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_TRUE(near(camera.screen_to_viewport(c.pixels), c.viewport));
    }
    // A point off the screen is a valid question, so none of the cases may log an error.
    EXPECT_TRUE(w.log_texts(LogLevel::Error).empty());
}

// The camera exists before either size is set, so a size remembered from its creation would fail.
// The same pixel (400, 100) gives 400 / 800 and 100 / 400 first, then 400 / 1600 and 100 / 200.
TEST(ScreenToViewport, FollowsTheScreenSizeAsTheDeviceReportsItNow) {
    TestWorld w;
    const Camera& camera = w.world().create_object("Main Camera").add_component<Camera>();
    headless_device(w.context()).set_screen(800, 400, 96);
    EXPECT_TRUE(near(camera.screen_to_viewport({400, 100, 0}), {0.5f, 0.25f, 0}));
    headless_device(w.context()).set_screen(1600, 200, 96);
    EXPECT_TRUE(near(camera.screen_to_viewport({400, 100, 0}), {0.25f, 0.5f, 0}));
}

struct EmptyScreenCase {
    int width;
    int height;
    const char* logged;
};

TEST(ScreenToViewport, AScreenWithNoSizeLogsAndGivesZero) {
    // One side of zero or less is enough to refuse the whole point: at 1920 x 0 the x result is 0
    // too, not 100 / 1920.
    const EmptyScreenCase cases[] = {
        {0, 0, "Camera 'Main Camera' cannot map a screen point: the screen is 0 x 0 pixels"},
        {1920, 0, "Camera 'Main Camera' cannot map a screen point: the screen is 1920 x 0 pixels"},
        {0, 1080, "Camera 'Main Camera' cannot map a screen point: the screen is 0 x 1080 pixels"},
        {-5, 1080, "Camera 'Main Camera' cannot map a screen point: the screen is -5 x 1080 pixels"},
    };
    for (const EmptyScreenCase& c : cases) {
        SCOPED_TRACE(c.logged);
        TestWorld w;
        headless_device(w.context()).set_screen(c.width, c.height, 96);
        const Camera& camera = w.world().create_object("Main Camera").add_component<Camera>();
        // Only x and y become zero; z comes back as given, as it does on a screen with a size.
        EXPECT_TRUE(near(camera.screen_to_viewport({100, 100, 3}), {0, 0, 3}));
        // Comparing the whole list also proves that one call logs exactly one error. The fresh
        // world of each case keeps earlier messages out.
        EXPECT_EQ(w.log_texts(LogLevel::Error), std::vector<std::string>{c.logged});
    }
}

}  // namespace
}  // namespace hero_city
