// Custom banner placement: pixels and banner units at several densities, the point of every anchor,
// the rectangle's own place, and the wait, show and hide of one placeholder in a scene.
#include "ads/custom_banner_script.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "ads/ads_test_world.h"
#include "platform/core/world.h"
#include "platform/ui/camera.h"
#include "platform/ui/image.h"

namespace hero_city::Quorvane {
namespace {

using Outcome = ScriptedAdsSdk::Outcome;

// The defaults match the medium rectangle in the second of the default slots. Tests name just the
// fields they change, and designated initializers must follow the order of declaration, so
// reordering the fields breaks them.
struct Placement {
    BannerAdType type = BannerAdType::MEDIUM_RECTANGLE;
    BannerAdPosition position = BannerAdPosition::BOTTOM_CENTER;
    Vec3 pivot_pixels{};  ///< the placeholder's screen position, from the bottom-left corner
    bool main_camera = false;
};

/// A scene with the ad manager (default slots: a banner and a medium rectangle) and an active
/// placeholder "Placeholder" with a red image and the placement, on a 2340 × 1080 screen at `dpi`.
struct PlacementScene {
    // The screen is set before the scene loads because the script works out adSize during the
    // load, and a smart banner's size depends on the screen.
    explicit PlacementScene(float dpi, const Placement& p = {}, const AdsConfig& config = {}) {
        a.device().set_screen(2340, 1080, dpi);
        a.w.load_scene("Loading", [&](SceneBuilder& b) {
            auto& manager = b.object("AdManager").add_component<AdManager>();
            manager.Android_arrayOfBannerID = config.banners;
            manager.Android_arrayOfInterstitialID = config.interstitials;
            manager.Android_arrayOfRewardedVideoID = config.rewarded;
            if (p.main_camera) b.object("Camera").add_component<Camera>().is_main = true;
            SceneObject& placeholder = b.object("Placeholder");
            placeholder.set_position(p.pivot_pixels);
            // Starts visible, so that a test can tell that the script has cleared the colour.
            placeholder.add_component<Image>().color = kOpaqueRed;
            script = &placeholder.add_component<CustomBannerScript>();
            // Type and position are set inside the builder, since adSize is already expected to
            // match the type when the load returns.
            script->selectedBannerType = p.type;
            script->selectBannerPosition = p.position;
        });
    }
    // Also called while the placeholder is inactive, to activate it again, so the lookup has to
    // find inactive objects too.
    SceneObject& placeholder() { return *a.w.find_any("Placeholder"); }

    AdsTestWorld a;
    // Points at a component owned by the scene; it is valid only while the placeholder exists.
    CustomBannerScript* script = nullptr;
};

TEST(CustomBannerUnits, PixelsToBannerUnitsRoundToTheNearestWithTiesToEven) {
    struct Case {
        float dpi;
        int pixels;
        int units;
        const char* why;
    };
    // Units are pixels × 160 / dpi. At 320 dpi, 5 pixels give 2.5 and 7 give 3.5, and both ties go
    // to the even neighbour; at 420 dpi, 100 pixels give 38.1. The last row would be about 1.6e34,
    // so it has to be limited before it becomes an int.
    const Case cases[] = {
        {160.0f, 1280, 1280, "one unit per pixel"},
        {320.0f, 5, 2, "2.5 rounds to 2"},
        {320.0f, 7, 4, "3.5 rounds to 4"},
        {480.0f, 2340, 780, "a phone's width"},
        {480.0f, 1080, 360, "a phone's height"},
        {420.0f, 100, 38, "38.1"},
        {0.0f, 100, 100, "a density of 0 is taken as 160"},
        {-240.0f, 100, 100, "so is a negative one"},
        {std::numeric_limits<float>::quiet_NaN(), 100, 100, "and one that is not a number"},
        {1e-30f, 100, std::numeric_limits<int>::max(), "a tiny density stays within the int range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        PlacementScene s(c.dpi);
        EXPECT_EQ(s.script->pixelsToBannerSize(c.pixels), c.units);
    }
}

TEST(CustomBannerUnits, BannerUnitsToPixelsScaleByTheRoundedDensityFactor) {
    struct Case {
        float dpi;
        int units;
        int pixels;
    };
    // The factor is dpi / 160, rounded to a whole number before multiplying: 420 gives 2.625 and
    // so 3, while the ties 2.5 (400 dpi) and 3.5 (560 dpi) go to 2 and 4. The opposite conversion
    // uses the exact density, so the two do not undo each other: at 420 dpi, 10 units become 30
    // pixels, and 30 pixels become 11 units.
    const Case cases[] = {
        {160.0f, 10, 10}, {420.0f, 10, 30}, {480.0f, 10, 30},
        {400.0f, 10, 20}, {560.0f, 10, 40}, {0.0f, 10, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        PlacementScene s(c.dpi);
        EXPECT_EQ(s.script->bannerSizeToPixels(c.units), c.pixels);
    }
}

TEST(CustomBannerPosition, EveryAnchorAtThreeDensities) {
    // 2340 × 1080 pixels: 2340 × 1080 units at 160 dpi, 1170 × 540 at 320, 780 × 360 at 480.
    struct Case {
        float dpi;
        AdExtent size;
        BannerAdPosition position;
        AdPoint expected;
    };
    const AdExtent mrec{300, 250};
    const AdExtent leaderboard{728, 90};
    // Points are the ad's top-left corner in units, measured from the top-left of the screen.
    // Centring takes half the ad's width from half the screen's: at 480 dpi, 390 - 150 = 240.
    // Right and bottom take off the whole size: 780 - 300 = 480 and 360 - 250 = 110. The last row,
    // a value outside the enum, is placed as top centre.
    const Case cases[] = {
        {160.0f, mrec, BannerAdPosition::TOP_LEFT, {0, 0}},
        {160.0f, mrec, BannerAdPosition::TOP_CENTER, {1020, 0}},
        {160.0f, mrec, BannerAdPosition::TOP_RIGHT, {2040, 0}},
        {160.0f, mrec, BannerAdPosition::BOTTOM_LEFT, {0, 830}},
        {160.0f, mrec, BannerAdPosition::BOTTOM_CENTER, {1020, 830}},
        {160.0f, mrec, BannerAdPosition::BOTTOM_RIGHT, {2040, 830}},
        {320.0f, mrec, BannerAdPosition::TOP_LEFT, {0, 0}},
        {320.0f, mrec, BannerAdPosition::TOP_CENTER, {435, 0}},
        {320.0f, mrec, BannerAdPosition::TOP_RIGHT, {870, 0}},
        {320.0f, mrec, BannerAdPosition::BOTTOM_LEFT, {0, 290}},
        {320.0f, mrec, BannerAdPosition::BOTTOM_CENTER, {435, 290}},
        {320.0f, mrec, BannerAdPosition::BOTTOM_RIGHT, {870, 290}},
        {320.0f, leaderboard, BannerAdPosition::BOTTOM_CENTER, {221, 450}},
        {480.0f, mrec, BannerAdPosition::TOP_LEFT, {0, 0}},
        {480.0f, mrec, BannerAdPosition::TOP_CENTER, {240, 0}},
        {480.0f, mrec, BannerAdPosition::TOP_RIGHT, {480, 0}},
        {480.0f, mrec, BannerAdPosition::BOTTOM_LEFT, {0, 110}},
        {480.0f, mrec, BannerAdPosition::BOTTOM_CENTER, {240, 110}},
        {480.0f, mrec, BannerAdPosition::BOTTOM_RIGHT, {480, 110}},
        {480.0f, leaderboard, BannerAdPosition::TOP_RIGHT, {52, 0}},
        {480.0f, leaderboard, BannerAdPosition::TOP_CENTER, {26, 0}},
        {480.0f, mrec, static_cast<BannerAdPosition>(42), {240, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, " << c.size.width << " x " << c.size.height
                                        << ", position " << static_cast<int>(c.position));
        PlacementScene s(c.dpi);
        EXPECT_EQ(s.script->SetBannerPosition(c.position, c.size), c.expected);
    }
}

TEST(CustomBannerPosition, HalvingTruncatesTowardZero) {
    PlacementScene s(160.0f);
    // At 160 dpi pixels and units are equal, so the odd widths 2341 and 301 reach the halving
    // unscaled; with the halves cut to 1170 and 150, the left edge is 1020.
    s.a.device().set_screen(2341, 1081, 160.0f);
    EXPECT_EQ(s.script->SetBannerPosition(BannerAdPosition::TOP_CENTER, AdExtent{301, 50}),
              (AdPoint{1020, 0}));
}

TEST(CustomBannerPosition, TheCustomPositionIsTheRectanglesPivotWithOrWithoutAMainCamera) {
    for (const bool camera : {true, false}) {
        SCOPED_TRACE(camera ? "main camera" : "no camera");
        // The pivot a quarter of the way in from the left and from the bottom.
        PlacementScene s(480.0f, Placement{.position = BannerAdPosition::CUSTOM_POSITION,
                                           .pivot_pixels = Vec3{585.0f, 270.0f, 0.0f},
                                           .main_camera = camera});
        // The pivot is measured from the bottom but the result from the top: (1080 - 270) / 3 =
        // 270 units, which equals the pivot's 270 pixels only by coincidence. Across, 585 / 3 =
        // 195. The ad's size plays no part, as the point is the pivot itself.
        EXPECT_EQ(s.script->SetBannerPosition(BannerAdPosition::CUSTOM_POSITION, AdExtent{300, 250}),
                  (AdPoint{195, 270}));
    }
}

TEST(CustomBannerScript, AStripTypeUsesTheStripsOwnSize) {
    PlacementScene s(480.0f, Placement{.type = BannerAdType::BANNER});
    // No frame has been stepped: the size is ready as soon as the scene has loaded.
    EXPECT_EQ(s.script->adSize, (AdExtent{320, 50}));
    PlacementScene smart(480.0f, Placement{.type = BannerAdType::SMARTBANNER});
    EXPECT_EQ(smart.script->adSize, (AdExtent{780, 32})) << "full width; 360 units high is a short screen";
}

TEST(CustomBannerScript, ShowsOnTheFirstFrameWithALoadedBannerOncePerActivation) {
    PlacementScene s(480.0f);
    EXPECT_EQ(s.placeholder().get_component<Image>()->color, (Color{0, 0, 0, 0}))
        << "the placeholder is hidden";
    EXPECT_EQ(s.script->adSize, (AdExtent{300, 250}));
    s.a.w.step_frames(1);  // the SDK's start completes; the banners are requested
    EXPECT_FALSE(s.script->isShown);
    s.a.w.step_frames(1);  // loaded
    EXPECT_TRUE(s.script->isAvailable);
    EXPECT_TRUE(s.script->isShown);
    // Index 1 is the medium rectangle, the placeholder's type; index 0 is the plain banner.
    ASSERT_TRUE(s.a.banner_on_screen(1));
    EXPECT_TRUE(s.a.banner_ad(1)->at_point);
    EXPECT_EQ(s.a.banner_ad(1)->x, 240);
    EXPECT_EQ(s.a.banner_ad(1)->y, 110);

    // Hidden through the unit and not through the placeholder, so the same activation goes on and
    // the script must leave the banner hidden.
    AdManager::arrayOfBanners()[1]->Hide();
    s.a.w.step_frames(5);
    EXPECT_FALSE(s.a.banner_on_screen(1)) << "shown once per activation";

    s.placeholder().set_active(false);
    s.placeholder().set_active(true);
    // Activation clears the flag but shows nothing yet; the show comes with the next frame.
    EXPECT_FALSE(s.script->isShown);
    s.a.w.step_frames(1);
    EXPECT_TRUE(s.a.banner_on_screen(1)) << "each activation shows it again";
}

TEST(CustomBannerScript, DeactivationHidesTheBannerEvenOffline) {
    PlacementScene s(480.0f);
    s.a.w.step_frames(2);
    ASSERT_TRUE(s.a.banner_on_screen(1));
    // The connection goes before the deactivation, so the hide itself has to work offline.
    s.a.set_online(false);
    s.placeholder().set_active(false);
    EXPECT_FALSE(s.a.banner_on_screen(1));
    EXPECT_FALSE(AdManager::arrayOfBanners()[1]->isBannerShown);

    s.placeholder().set_active(true);
    s.a.w.step_frames(3);
    EXPECT_FALSE(s.a.banner_on_screen(1)) << "offline: the placement waits";
    s.a.set_online(true);
    // One frame is enough because the banner stayed loaded while hidden; only the connection was
    // missing.
    s.a.w.step_frames(1);
    EXPECT_TRUE(s.a.banner_on_screen(1));
}

TEST(CustomBannerScript, WaitsWhileOfflineAndShowsTheSlotThatHasLoaded) {
    AdsConfig config;
    // Both slots have the placeholder's type, so the type alone cannot decide between them.
    config.banners = {{BannerAdType::MEDIUM_RECTANGLE, "test-mrec-a"},
                      {BannerAdType::MEDIUM_RECTANGLE, "test-mrec-b"}};
    PlacementScene s(160.0f, Placement{}, config);
    // Scripted before the first frame, because the requests go out once the SDK has started. The
    // first slot then never loads, and picking it by type would leave the placement empty.
    s.a.sdk().script_loads("test-mrec-a", {Outcome::Hang});
    s.a.set_online(false);
    s.a.w.step_frames(30);
    EXPECT_FALSE(s.script->isShown);
    s.a.set_online(true);
    s.a.w.step_frames(3);
    EXPECT_TRUE(s.script->isShown);
    EXPECT_FALSE(s.a.banner_on_screen(0));
    EXPECT_TRUE(s.a.banner_on_screen(1)) << "availability and the show agree on the slot";
}

}  // namespace
}  // namespace hero_city::Quorvane
