// A test world with the scripted ads SDK installed and an ad manager built as a scene's author would.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "ads/banner_object.h"
#include "ads/interstitial_object.h"
#include "ads/rewarded_video_object.h"
#include "platform/headless/scripted_ads_sdk.h"
#include "support/test_world.h"

namespace hero_city::Quorvane {

/// The ad manager's authored configuration; the defaults are the ones most tests use.
struct AdsConfig {
    std::vector<BannerData> banners{{BannerAdType::BANNER, "test-banner-a"},
                                    {BannerAdType::MEDIUM_RECTANGLE, "test-mrec-b"}};
    std::vector<std::string> interstitials{"test-inter-a", "test-inter-b"};
    std::vector<std::string> rewarded{"test-reward-a"};
    bool auto_initialize = true;
};

/// Owns a TestWorld whose context has a `ScriptedAdsSdk` installed; the device is online.
class AdsTestWorld {
public:
    AdsTestWorld() : sdk_(ScriptedAdsSdk::create(w.context().main_thread_queue(), w.context().device())) {
        AdsSdk::install(sdk_);
    }

    ScriptedAdsSdk& sdk() { return *sdk_; }
    HeadlessDevice& device() { return headless_device(w.context()); }
    void set_online(bool online) {
        device().set_reachability(online ? NetworkReachability::ReachableViaCarrierDataNetwork
                                         : NetworkReachability::NotReachable);
    }

    /// Builds scene `scene` holding "AdManager" with `config` and steps the frame that builds it (in
    /// which an online manager asks for the SDK's start). Returns the new manager component.
    AdManager& load_manager(const AdsConfig& config = {}, const std::string& scene = "Ads") {
        AdManager* made = nullptr;
        w.load_scene(scene, [&](SceneBuilder& b) {
            auto& manager = b.object("AdManager").add_component<AdManager>();
            manager.android_AppID = "test-app-id";
            manager.Android_arrayOfBannerID = config.banners;
            manager.Android_arrayOfInterstitialID = config.interstitials;
            manager.Android_arrayOfRewardedVideoID = config.rewarded;
            manager.isAutoInitialize = config.auto_initialize;
            made = &manager;
        });
        return *made;
    }

    /// `load_manager` and then the two frames in which the start completes and the first loads end.
    void start_ads(const AdsConfig& config = {}) {
        load_manager(config);
        w.step_frames(2);
    }

    /// The current SDK ad of a pool's unit; none when it has none.
    const AdState* banner_ad(std::size_t slot) {
        const auto& view = AdManager::arrayOfBanners().at(slot)->bannerView;
        return view ? sdk().find(view->handle()) : nullptr;
    }
    const AdState* interstitial_ad(std::size_t index) {
        const auto& ad = AdManager::arrayOfInititials().at(index)->interstitial;
        return ad ? sdk().find(ad->handle()) : nullptr;
    }
    const AdState* rewarded_ad(std::size_t index) {
        const auto& ad = AdManager::arrayOfRewardedVideo().at(index)->rewardBasedVideo;
        return ad ? sdk().find(ad->handle()) : nullptr;
    }
    /// On screen as the SDK has it: a loaded, visible banner view.
    bool banner_on_screen(std::size_t slot) {
        const AdState* ad = banner_ad(slot);
        return ad != nullptr && ad->visible && ad->loaded;
    }
    int loads_of(const std::string& unit_id) { return static_cast<int>(sdk().loads_of(unit_id).size()); }

    TestWorld w;

private:
    std::shared_ptr<ScriptedAdsSdk> sdk_;
};

}  // namespace hero_city::Quorvane
