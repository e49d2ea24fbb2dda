// The splash scene.
#include "content/splash_screen_scene.h"

#include "ads/ad_manager.h"
#include "content/menu_widgets.h"
#include "frontend/splash_screen.h"

namespace hero_city {

namespace {

using Quorvane::BannerAdType;

// Ad-unit and application ids of the simulated ad network: invented, so that no real account's key
// is ever built into the game. A release build for a store replaces them with the publisher's own.
constexpr const char* kAppId = "sim-app";
constexpr const char* kBannerId = "sim-banner";
constexpr const char* kMediumRectangleId = "sim-medium-rectangle";
constexpr const char* kInterstitialId = "sim-interstitial";
constexpr const char* kRewardedId = "sim-rewarded";
constexpr const char* kIosAppId = "sim-ios-app";
constexpr const char* kIosBannerId = "sim-ios-banner";
constexpr const char* kIosMediumRectangleId = "sim-ios-medium-rectangle";
constexpr const char* kIosInterstitialId = "sim-ios-interstitial";
constexpr const char* kIosRewardedId = "sim-ios-rewarded";

void add_ad_manager(SceneBuilder& b) {
    auto& manager = b.object("Ads Manager").add_component<Quorvane::AdManager>();
    manager.isAutoInitialize = true;
    // One strip for the main menu's top banner and one medium rectangle for the loading screens.
    manager.android_AppID = kAppId;
    manager.Android_arrayOfBannerID = {{BannerAdType::BANNER, kBannerId},
                                       {BannerAdType::MEDIUM_RECTANGLE, kMediumRectangleId}};
    manager.Android_arrayOfInterstitialID = {kInterstitialId};
    manager.Android_arrayOfRewardedVideoID = {kRewardedId};
    manager.iOS_AppID = kIosAppId;
    manager.iOS_arrayOfBannerID = {{BannerAdType::BANNER, kIosBannerId},
                                   {BannerAdType::MEDIUM_RECTANGLE, kIosMediumRectangleId}};
    manager.iOS_arrayOfInterstitialID = {kIosInterstitialId};
    manager.iOS_arrayOfRewardedVideoID = {kIosRewardedId};
}

}  // namespace

void build_splash_screen_scene(SceneBuilder& builder) {
    add_ad_manager(builder);
    add_run_music(builder);
    auto& splash = builder.object("Splash").add_component<SplashScreen>();
    splash.NextScene = Scenes::MainMenu;
    splash.WaitTime = kSplashSeconds;

    SceneObject& canvas = builder.object("Splash Canvas");
    place_image(builder, "Splash Logo", &canvas, {0.5f, 0.6f, 0.4f, 0.45f}, "Hero City Logo");
    place_label(builder, "Splash Title", &canvas, {0.5f, 0.25f, 0.6f, 0.12f}, "Hero City");
}

}  // namespace hero_city
