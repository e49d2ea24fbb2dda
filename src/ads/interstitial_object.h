// One interstitial ad unit: loads its full-screen ad, shows it when asked, reloads after a close.
#pragma once
#include <memory>
#include <string>

#include "ads/load_retry.h"
#include "platform/ads_sdk/ad_request.h"
#include "platform/ads_sdk/full_screen_ad.h"

namespace hero_city::Quorvane {

/// Owned by the ad manager's pool for the life of the process; owns its current ad and destroys it
/// before making the next, so events of an old ad never reach it. Main thread only.
class InterstitialObject {
public:
    static constexpr int interstitialAdMaxCount =
        5;  ///< a retry is scheduled while the counter is at most this

    std::string advertisementID;                 ///< the ad-unit id
    std::unique_ptr<FullScreenAd> interstitial;  ///< the current ad; none before the first request
    int interstitialAdCounter = 0;               ///< consecutive failed loads for which a retry was scheduled

    explicit InterstitialObject(std::string id = "") : advertisementID(std::move(id)) {}
    InterstitialObject(const InterstitialObject&) = delete;
    InterstitialObject& operator=(const InterstitialObject&) = delete;

    void SetAdvertisementIDTo(std::string id) { advertisementID = std::move(id); }
    AdRequest CreateAdRequest() const;
    /// Replaces the ad with a new one and loads it. Without an ads SDK there is no ad.
    void RequestInterstitial();
    /// An ad exists and reports loaded.
    bool IsLoaded() const;
    /// Shows the loaded ad; otherwise nothing (a debug line).
    void Show();

    // The ad's event handlers.
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const LoadAdError& error);
    void HandleOnAdClosed();
    /// The ad could not be shown: requested again at once, as after a close.
    void HandleOnAdFailedToShow(const AdError& error);

private:
    LoadRetry retry_;
};

}  // namespace hero_city::Quorvane
