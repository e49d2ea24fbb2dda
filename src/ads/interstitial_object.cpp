// Interstitial unit: requests, shows, and the handlers of its ad's events.
#include "ads/interstitial_object.h"

#include "ads/ad_manager.h"
#include "ads/ad_unit_common.h"
#include "platform/ads_sdk/ads_sdk.h"

namespace hero_city::Quorvane {

AdRequest InterstitialObject::CreateAdRequest() const { return make_consent_aware_request(); }

void InterstitialObject::RequestInterstitial() {
    if (interstitial) {
        interstitial->destroy();
        interstitial.reset();
    }
    AdsSdk* sdk = AdsSdk::current();
    if (sdk == nullptr) {
        AdManager::debug_log("No ads SDK to request interstitial ", advertisementID, " from");
        return;
    }
    interstitial = sdk->create_interstitial(advertisementID);
    AdEvents events;
    events.loaded = [this] { HandleOnAdLoaded(); };
    events.failed_to_load = [this](const LoadAdError& error) { HandleOnAdFailedToLoad(error); };
    events.closed = [this] { HandleOnAdClosed(); };
    events.failed_to_show = [this](const AdError& error) { HandleOnAdFailedToShow(error); };
    interstitial->set_events(std::move(events));
    interstitial->load(CreateAdRequest());
}

bool InterstitialObject::IsLoaded() const { return interstitial && interstitial->is_loaded(); }

void InterstitialObject::Show() {
    if (!IsLoaded()) {
        AdManager::debug_log("Interstitial ", advertisementID, " is not loaded yet; nothing shown");
        return;
    }
    interstitial->show();
}

void InterstitialObject::HandleOnAdLoaded() {
    interstitialAdCounter = 0;
    retry_.cancel();
    AdManager::debug_log("HandleAdLoaded event received");
}

void InterstitialObject::HandleOnAdFailedToLoad(const LoadAdError& error) {
    log_failed_load("HandleFailedToReceiveAd event received with message: ", error);
    retry_.after_failure(interstitialAdCounter, interstitialAdMaxCount, [this] { RequestInterstitial(); });
}

void InterstitialObject::HandleOnAdClosed() {
    AdManager::debug_log("HandleAdClosed event received");
    RequestInterstitial();
}

void InterstitialObject::HandleOnAdFailedToShow(const AdError& error) {
    // A used-up ad is never shown again and no close will come for it: without a new request the
    // loading screens would find no interstitial for the rest of the run.
    AdManager::debug_log("HandleOnAdFailedToShow event received with message: ", error.message);
    RequestInterstitial();
}

}  // namespace hero_city::Quorvane
