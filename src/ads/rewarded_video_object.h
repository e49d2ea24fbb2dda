// One rewarded ad unit: loads its ad, shows it with a reward callback, reloads after use.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ads/load_retry.h"
#include "platform/ads_sdk/ad_request.h"
#include "platform/ads_sdk/full_screen_ad.h"

namespace hero_city::Quorvane {

/// Owned by the ad manager's pool for the life of the process; owns its current ad and destroys it
/// before making the next, so events of an old ad never reach it. Main thread only.
class RewardedVideoObject {
public:
    static constexpr int rewardedAdMaxCount = 5;  ///< a retry is scheduled while the counter is at most this

    std::string advertisementID;                     ///< the ad-unit id
    std::unique_ptr<FullScreenAd> rewardBasedVideo;  ///< the current ad; none before the first request
    std::function<void()> receivedAction;  ///< runs once when the reward is earned; none = nothing to run
    int rewardedAdCounter = 0;  ///< consecutive failed loads (or shows) for which a retry was scheduled

    explicit RewardedVideoObject(std::string id = "") : advertisementID(std::move(id)) {}
    RewardedVideoObject(const RewardedVideoObject&) = delete;
    RewardedVideoObject& operator=(const RewardedVideoObject&) = delete;

    void SetAdvertisementIDTo(std::string id) { advertisementID = std::move(id); }
    AdRequest CreateAdRequest() const;
    /// Replaces the ad with a new one and loads it. Without an ads SDK there is no ad.
    void RequestRewardBasedVideo();
    bool IsLoaded() const;
    /// If loaded: `receivedAction` = `action`, then the ad is shown. Otherwise nothing (a debug line).
    void Show(std::function<void()> action);

    // The ad's event handlers.
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const LoadAdError& error);
    /// The callback stays set: it runs only if a later shown ad grants a reward.
    void HandleRewardedAdFailedToShow(const AdError& error);
    void HandleUserEarnedReward(const Reward& reward);
    /// Closed before the reward was earned (after a reward the granting ad is gone, so its close
    /// never arrives): a new ad is requested, as an interstitial does after its close.
    void HandleRewardedAdClosed();

private:
    LoadRetry retry_;
};

}  // namespace hero_city::Quorvane
