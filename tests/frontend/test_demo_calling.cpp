// The ads demonstration panel: each button reaches its ad operation, the toggle flips its object, and
// the scene button leaves through the loading screen.
#include "frontend/demo_calling.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ads/ads_test_world.h"
#include "support/front_end_loading_fixture.h"

namespace hero_city {
namespace {

using Quorvane::AdManager;
using Quorvane::AdsTestWorld;
using Quorvane::BannerAdType;

/// The ads world with scene "Demo": "Demo Panel" holds the script and one button per operation,
/// "Toggled" is the object it flips, and the loading screen leads to "Harbour".
class DemoScene {
public:
    // Ads are started and the destination scene registered before the demo scene loads, so every
    // button has something to act on from the first click.
    DemoScene() {
        a.start_ads();
        a.w.world().register_scene("Harbour", [](SceneBuilder& b) { b.object("Harbour"); });
        a.w.load_scene("Demo", [](SceneBuilder& b) {
            SceneObject& panel = b.object("Demo Panel");
            auto& demo = panel.add_component<DemoCalling>();
            // Created outside the panel, so switching it off leaves the toggle button in play for
            // the second press.
            demo.toggleObject = b.object("Toggled");
            demo.sceneToLoad = "Harbour";
            // Pairs each button name with a member function, so one loop binds them all to the
            // same script instance.
            const std::pair<const char*, void (DemoCalling::*)()> buttons[] = {
                {"Banner Button", &DemoCalling::ShowBanner},
                {"Smart Banner Button", &DemoCalling::ShowSmartBanner},
                {"Adaptive Banner Button", &DemoCalling::ShowAdaptiveBanner},
                {"Hide Banners Button", &DemoCalling::HideAllBanners},
                {"Interstitial Button", &DemoCalling::ShowInterstitial},
                {"Rewarded Button", &DemoCalling::ShowRewardedVideo},
                {"Toggle Button", &DemoCalling::ToggleObject},
                {"Scene Button", &DemoCalling::LoadScene},
            };
            for (const auto& [name, action] : buttons)
                b.object(name, &panel)
                    .add_component<Button>()
                    .onClick.push_back(ButtonAction::bind(demo, action));
            add_loading_screen(b);
        });
    }
    // Clicks, then steps one frame so that the checks see the state after the press has been
    // processed. A failed click returns from here only; the test itself goes on.
    void click(const char* name) {
        ASSERT_TRUE(a.w.click(name));
        a.w.step_frames(1);
    }

    AdsTestWorld a;
};

TEST(DemoCalling, TheBannerButtonsShowAtTheTopCentreAndHideAllTakesThemDown) {
    DemoScene s;
    s.click("Banner Button");
    // Asserted rather than expected, because the next line dereferences the banner in slot 0.
    ASSERT_TRUE(s.a.banner_on_screen(0));
    EXPECT_EQ(s.a.banner_ad(0)->anchor, AdPosition::Top);
    s.click("Hide Banners Button");
    EXPECT_FALSE(s.a.banner_on_screen(0));

    const std::pair<const char*, BannerAdType> retyping[] = {
        {"Smart Banner Button", BannerAdType::SMARTBANNER},
        {"Adaptive Banner Button", BannerAdType::ADOPTIVEBANNER}};
    // Both presses act on slot 0 in turn, so the second round also shows that a type set by the
    // first is replaced.
    for (const auto& [button, type] : retyping) {
        SCOPED_TRACE(button);
        s.click(button);
        EXPECT_EQ(AdManager::arrayOfBannerID()[0].bannerAdType, type)
            << "the strip slot takes the asked type";
    }
}

TEST(DemoCalling, TheFullScreenButtonsShowTheirAdsAndTheRewardIsLogged) {
    DemoScene s;
    s.click("Interstitial Button");
    EXPECT_TRUE(s.a.interstitial_ad(0)->showing);
    s.click("Rewarded Button");
    ASSERT_TRUE(s.a.rewarded_ad(0)->showing);
    // Showing the ad must not log the reward by itself; the message may come only after the
    // earned-reward event fired below, with a frame stepped for it to arrive.
    EXPECT_FALSE(s.a.w.logged("Rewarded Complete."));
    s.a.sdk().fire(s.a.rewarded_ad(0)->handle, AdEvent::Kind::EarnedReward);
    s.a.w.step_frames(1);
    EXPECT_TRUE(s.a.w.logged("Rewarded Complete."));
}

TEST(DemoCalling, TheToggleFlipsItsObjectAndAMissingOneIsReported) {
    DemoScene s;
    s.click("Toggle Button");
    // The lookup has to return the object even while it is inactive, since its flag is read
    // through the result.
    EXPECT_FALSE(s.a.w.find_any("Toggled")->active_self());
    s.click("Toggle Button");
    EXPECT_TRUE(s.a.w.find_any("Toggled")->active_self());
    // Cleared after loading to reach the unassigned case: the click must still succeed, and the
    // script logs the message instead of flipping anything.
    s.a.w.find("Demo Panel")->get_component<DemoCalling>()->toggleObject = nullptr;
    s.click("Toggle Button");
    EXPECT_TRUE(s.a.w.logged("toggleObject has not been assigned in the inspector !"));
}

TEST(DemoCalling, TheSceneButtonLeavesThroughTheLoadingScreen) {
    DemoScene s;
    s.click("Scene Button");
    EXPECT_NE(s.a.w.find("Loading Screen"), nullptr);
    // The old scene is still current while the loading screen is up; the change comes only after
    // the wait below.
    EXPECT_EQ(s.a.w.world().scene_name(), "Demo");
    // About 4.033 seconds, on top of the frame that the click already stepped.
    s.a.w.step_seconds(4.0 + 1.0 / 30.0);
    EXPECT_EQ(s.a.w.world().scene_name(), "Harbour");
}

}  // namespace
}  // namespace hero_city
