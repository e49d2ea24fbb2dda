// Rewarded unit: requests, shows with a callback, and the handlers of its ad's events.
#include "ads/rewarded_video_object.h"

#include "ads/ad_manager.h"
#include "ads/ad_unit_common.h"
#include "platform/ads_sdk/ads_sdk.h"

namespace hero_city::Quorvane {

AdRequest RewardedVideoObject::CreateAdRequest() const { return make_consent_aware_request(); }

void RewardedVideoObject::RequestRewardBasedVideo() {
    // The old ad goes first, even when no SDK is found below, so IsLoaded() is false from here
    // until the new ad reports loaded.
    if (rewardBasedVideo) {
        rewardBasedVideo->destroy();
        rewardBasedVideo.reset();
    }
    AdsSdk* sdk = AdsSdk::current();
    if (sdk == nullptr) {
        AdManager::debug_log("No ads SDK to request rewarded video ", advertisementID, " from");
        return;
    }
    rewardBasedVideo = sdk->create_rewarded(advertisementID);
    AdEvents events;
    events.loaded = [this] { HandleRewardedAdLoaded(); };
    events.failed_to_load = [this](const LoadAdError& error) { HandleRewardedAdFailedToLoad(error); };
    events.closed = [this] { HandleRewardedAdClosed(); };
    events.failed_to_show = [this](const AdError& error) { HandleRewardedAdFailedToShow(error); };
    events.earned_reward = [this](const Reward& reward) { HandleUserEarnedReward(reward); };
    // The handlers are in place before the load starts, so an outcome reported straight away still
    // reaches them.
    rewardBasedVideo->set_events(std::move(events));
    rewardBasedVideo->load(CreateAdRequest());
}

bool RewardedVideoObject::IsLoaded() const { return rewardBasedVideo && rewardBasedVideo->is_loaded(); }

void RewardedVideoObject::Show(std::function<void()> action) {
    if (!IsLoaded()) {
        AdManager::debug_log("Rewarded video ", advertisementID, " is not loaded yet; nothing shown");
        return;
    }
    // Stored only once the ad is known to be loaded: a refused Show leaves the earlier callback as
    // it was.
    receivedAction = std::move(action);
    rewardBasedVideo->show();
}

void RewardedVideoObject::HandleRewardedAdLoaded() {
    rewardedAdCounter = 0;
    // A retry still waiting would call RequestRewardBasedVideo() and destroy the ad that has just
    // loaded.
    retry_.cancel();
    AdManager::debug_log("HandleRewardedAdLoaded event received");
}

void RewardedVideoObject::HandleRewardedAdFailedToLoad(const LoadAdError& error) {
    log_failed_load("HandleRewardedAdFailedToLoad event received with message: ", error);
    retry_.after_failure(rewardedAdCounter, rewardedAdMaxCount, [this] { RequestRewardBasedVideo(); });
}

void RewardedVideoObject::HandleRewardedAdFailedToShow(const AdError& error) {
    AdManager::debug_log("HandleRewardedAdFailedToShow event received with message: ", error.message);
    // Failed shows share the counter and the chain with failed loads, so both use up the same
    // limit and the new request waits for the delay.
    retry_.after_failure(rewardedAdCounter, rewardedAdMaxCount, [this] { RequestRewardBasedVideo(); });
}

void RewardedVideoObject::HandleUserEarnedReward(const Reward& reward) {
    AdManager::debug_log("HandleRewardedAdRewarded event received for ", reward.amount, " ", reward.type);
    if (receivedAction) {
        // Taken out before it runs, so a callback that shows another rewarded ad keeps its own.
        std::function<void()> action = std::move(receivedAction);
        // A moved-from std::function has an unspecified state; clearing it makes the next test for
        // a callback reliable.
        receivedAction = nullptr;
        action();
    }
    // Runs with or without a callback, and after it, because the request destroys the ad that
    // granted the reward.
    RequestRewardBasedVideo();
}

void RewardedVideoObject::HandleRewardedAdClosed() {
    AdManager::debug_log("HandleRewardedAdClosed event received");
    RequestRewardBasedVideo();
}

}  // namespace hero_city::Quorvane
