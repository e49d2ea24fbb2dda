// The rewarded unit: the reward callback runs once, a reward without one only reloads, a failure to
// show keeps it and retries, and a close before the reward reloads.
#include "ads/rewarded_video_object.h"

#include <gtest/gtest.h>

#include "ads/ads_test_world.h"

namespace hero_city::Quorvane {
namespace {

/// A rewarded unit of "test-reward" whose first request has loaded.
struct LoadedRewarded {
    LoadedRewarded() {
        a.load_manager(
            AdsConfig{.banners = {}, .interstitials = {}, .rewarded = {}, .auto_initialize = false});
        unit.RequestRewardBasedVideo();
        a.w.step_frames(1);
    }
    AdHandle ad() const { return unit.rewardBasedVideo->handle(); }

    AdsTestWorld a;
    RewardedVideoObject unit{"test-reward"};
};

TEST(RewardedVideoObject, TheCallbackRunsOnceForTheRewardThenTheNextAdIsRequested) {
    LoadedRewarded r;
    int runs = 0;
    r.unit.Show([&runs] { ++runs; });
    const AdHandle shown = r.ad();
    r.a.sdk().fire(shown, AdEvent::Kind::EarnedReward);
    r.a.sdk().fire(shown, AdEvent::Kind::EarnedReward);  // dropped: the granting ad is gone
    r.a.w.step_frames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(r.unit.receivedAction);
    EXPECT_EQ(r.a.sdk().find(shown), nullptr);
    EXPECT_EQ(r.a.loads_of("test-reward"), 2);
}

TEST(RewardedVideoObject, ARewardWithoutACallbackOnlyRequestsTheNextAd) {
    LoadedRewarded r;
    r.unit.Show(nullptr);
    r.a.sdk().fire(r.ad(), AdEvent::Kind::EarnedReward);
    r.a.w.step_frames(1);
    EXPECT_EQ(r.a.loads_of("test-reward"), 2);
}

TEST(RewardedVideoObject, AFailureToShowKeepsTheCallbackAndRetries) {
    LoadedRewarded r;
    int runs = 0;
    r.unit.Show([&runs] { ++runs; });
    r.a.sdk().fire(r.ad(), AdEvent::Kind::FailedToShow);
    r.a.w.step_frames(1);
    EXPECT_TRUE(r.unit.receivedAction);
    EXPECT_EQ(r.unit.rewardedAdCounter, 1);
    r.a.w.step_frames(600);
    EXPECT_EQ(r.a.loads_of("test-reward"), 2);

    r.a.w.step_frames(1);
    ASSERT_TRUE(r.unit.IsLoaded());
    r.unit.rewardBasedVideo->show();  // shown by the SDK directly, with the old callback still pending
    r.a.sdk().fire(r.ad(), AdEvent::Kind::EarnedReward);
    r.a.w.step_frames(1);
    EXPECT_EQ(runs, 1);
}

TEST(RewardedVideoObject, AShowBeforeTheLoadSetsNoCallbackAndShowsNothing) {
    LoadedRewarded r;
    r.a.sdk().script_loads("test-reward", {ScriptedAdsSdk::Outcome::Hang});
    r.unit.RequestRewardBasedVideo();
    r.unit.Show([] {});
    EXPECT_FALSE(r.unit.receivedAction);
    EXPECT_FALSE(r.a.sdk().find(r.ad())->showing);
}

}  // namespace
}  // namespace hero_city::Quorvane
