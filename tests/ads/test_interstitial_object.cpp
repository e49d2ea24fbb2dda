// The interstitial unit's events: a close or a failure to show asks for the next ad at once, so the
// loading screens find one again later in the run.
#include "ads/interstitial_object.h"

#include <gtest/gtest.h>

#include "ads/ads_test_world.h"

namespace hero_city::Quorvane {
namespace {

TEST(InterstitialObject, ACloseOrAFailureToShowRequestsTheNextAd) {
    for (AdEvent::Kind kind : {AdEvent::Kind::Closed, AdEvent::Kind::FailedToShow}) {
        SCOPED_TRACE(to_string(kind));
        AdsTestWorld a;
        a.start_ads({.interstitials = {"test-inter-a"}});
        ASSERT_TRUE(AdManager::isInterstitialAvailable());
        AdManager::ShowInterstitial();
        const AdHandle shown = a.interstitial_ad(0)->handle;
        EXPECT_FALSE(AdManager::isInterstitialAvailable()) << "a shown ad is used up";
        a.sdk().fire(shown, kind);
        a.w.step_frames(1);
        EXPECT_EQ(a.loads_of("test-inter-a"), 2);
        EXPECT_EQ(a.sdk().find(shown), nullptr) << "the used ad is destroyed";
        a.w.step_frames(1);
        EXPECT_TRUE(AdManager::isInterstitialAvailable());
    }
}

}  // namespace
}  // namespace hero_city::Quorvane
