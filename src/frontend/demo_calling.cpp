// The demonstration panel's buttons.
#include "frontend/demo_calling.h"

#include "ads/ad_manager.h"
#include "frontend/fake_loading_script.h"
#include "platform/core/scene_object.h"

namespace hero_city {

using Quorvane::AdManager;
using Quorvane::BannerAdPosition;
using Quorvane::BannerAdType;

// Forwards the panel's button presses to the ad manager, the authored object or the loading
// screen, and keeps no state of its own between presses.
void DemoCalling::ShowBanner() { AdManager::ShowBanner(BannerAdType::BANNER, BannerAdPosition::TOP_CENTER); }

void DemoCalling::ShowSmartBanner() {
    AdManager::ShowBanner(BannerAdType::SMARTBANNER, BannerAdPosition::TOP_CENTER);
}

void DemoCalling::ShowAdaptiveBanner() {
    AdManager::ShowBanner(BannerAdType::ADOPTIVEBANNER, BannerAdPosition::TOP_CENTER);
}

void DemoCalling::HideAllBanners() { AdManager::HideAllBanners(); }

void DemoCalling::ShowInterstitial() { AdManager::ShowInterstitial(); }

void DemoCalling::ShowRewardedVideo() {
    // The reward callback captures nothing, so it does not depend on this panel still existing
    // when it runs.
    AdManager::ShowRewardBasedVideo([] { log().info("Rewarded Complete."); });
}

void DemoCalling::ToggleObject() {
    SceneObject* target = toggleObject.get();
    if (target == nullptr) {
        log().error("toggleObject has not been assigned in the inspector !");
        return;
    }
    target->set_active(!target->active_self());
}

// An unregistered name is refused there with a warning; without a loading screen in the scene, a
// registered one loads at once.
void DemoCalling::LoadScene() { FakeLoadingScript::LoadScene(sceneToLoad); }

}  // namespace hero_city
