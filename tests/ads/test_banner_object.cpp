// The banner unit: its hidden fresh view, shows at anchors and points, re-typed shows that reload,
// hides, the reload after a close, and no view without an SDK.
#include "ads/banner_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ads/ads_test_world.h"

namespace hero_city::Quorvane {
namespace {

using Outcome = ScriptedAdsSdk::Outcome;

/// A banner unit of "test-banner" whose first request has loaded.
struct LoadedBanner {
    // The manager gets no slots and does not start by itself, so the request made here is the only
    // load of "test-banner". The tests rely on that: loads_of is 1 when they begin, and a reload
    // makes it 2.
    LoadedBanner() {
        a.load_manager(
            AdsConfig{.banners = {}, .interstitials = {}, .rewarded = {}, .auto_initialize = false});
        unit.SetAdvertisementIDTo("test-banner", BannerAdType::BANNER);
        unit.RequestBanner();
        // The answer to a request arrives in a later frame; without this step the unit would still
        // be waiting and its shows would do nothing.
        a.w.step_frames(1);
    }
    // Looks the view up by the unit's current handle at each call, because a reload destroys the
    // old view and makes a new one. Call it again after a request instead of keeping the
    // reference. It needs a live view, as the result of find is not checked.
    const AdState& view() { return *a.sdk().find(unit.bannerView->handle()); }

    // Members are destroyed in reverse order, so the unit goes before the world it was made in.
    // Keep this order.
    AdsTestWorld a;
    BannerObject unit;
};

TEST(BannerObject, ARequestMakesAHiddenViewAtTheTopCentreAndDropsTheOldOne) {
    LoadedBanner b;
    // Taken before the second request, since afterwards bannerView refers to the new view and the
    // old one could no longer be looked up.
    const AdHandle first = b.unit.bannerView->handle();
    b.unit.ChangeBannerAdType(BannerAdType::LEADERBOARD);
    b.unit.RequestBanner();
    EXPECT_EQ(b.a.sdk().find(first), nullptr);
    const AdState& view = b.view();
    EXPECT_EQ(view.unit_id, "test-banner");
    EXPECT_EQ(view.size, kLeaderboardSize);
    EXPECT_EQ(view.anchor, AdPosition::Top);
    EXPECT_FALSE(view.visible);
    // The first load had already succeeded, so this also checks that a new request clears the
    // loaded state until its own answer comes.
    EXPECT_FALSE(b.unit.isBannerLoaded);
    EXPECT_FALSE(b.unit.IsLoaded());
    b.a.w.step_frames(1);
    EXPECT_TRUE(b.unit.IsLoaded());
    EXPECT_FALSE(b.view().visible) << "loaded banners stay hidden until shown";
}

TEST(BannerObject, ShowAtEachPositionMovesToItsAnchor) {
    struct Case {
        BannerAdPosition position;
        AdPosition anchor;
    };
    // The last two rows are the fallbacks: the custom position has no anchor of its own and 42 is
    // outside the named values, and both end at the top centre.
    const Case cases[] = {
        {BannerAdPosition::TOP_LEFT, AdPosition::TopLeft},
        {BannerAdPosition::TOP_CENTER, AdPosition::Top},
        {BannerAdPosition::TOP_RIGHT, AdPosition::TopRight},
        {BannerAdPosition::BOTTOM_LEFT, AdPosition::BottomLeft},
        {BannerAdPosition::BOTTOM_CENTER, AdPosition::Bottom},
        {BannerAdPosition::BOTTOM_RIGHT, AdPosition::BottomRight},
        {BannerAdPosition::CUSTOM_POSITION, AdPosition::Top},
        {static_cast<BannerAdPosition>(42), AdPosition::Top},
    };
    LoadedBanner b;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.position));
        b.unit.Hide();
        // Starts each case from a different anchor, so the next show has to move the view: the
        // BOTTOM_RIGHT case starts at TOP_LEFT and the others at BOTTOM_RIGHT.
        b.unit.Show(BannerAdPosition::BOTTOM_RIGHT == c.position ? BannerAdPosition::TOP_LEFT
                                                                 : BannerAdPosition::BOTTOM_RIGHT);
        b.unit.Show(c.position);
        EXPECT_EQ(b.view().anchor, c.anchor);
        EXPECT_FALSE(b.view().at_point);
        EXPECT_TRUE(b.view().visible);
        EXPECT_EQ(b.unit.selectedBannerAdPosition, c.anchor);
        EXPECT_TRUE(b.unit.IsShowing());
    }
}

TEST(BannerObject, ShowAtAPointTruncatesTowardZero) {
    struct Case {
        AdPoint point;
        int x;
        int y;
    };
    // Truncation differs from rounding down for negatives: -3.7 becomes -3, not -4. Casting NaN or
    // infinity straight to int is undefined in C++, so these need defined results: 0 and the
    // largest int.
    const Case cases[] = {
        {{240.9f, 110.2f}, 240, 110},
        {{-3.7f, 0.99f}, -3, 0},
        {{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()},
         0,
         std::numeric_limits<int>::max()},
    };
    LoadedBanner b;
    for (const auto& c : cases) {
        b.unit.Show(c.point);
        EXPECT_TRUE(b.view().at_point);
        EXPECT_EQ(b.view().x, c.x);
        EXPECT_EQ(b.view().y, c.y);
        EXPECT_TRUE(b.unit.isBannerShown);
    }
}

TEST(BannerObject, AShowWithATypeReloadsAndShowsNothingNow) {
    LoadedBanner b;
    const AdHandle loaded = b.unit.bannerView->handle();
    b.unit.Show(BannerAdType::MEDIUM_RECTANGLE, BannerAdPosition::BOTTOM_LEFT);
    EXPECT_EQ(b.a.sdk().find(loaded), nullptr);
    EXPECT_EQ(b.a.loads_of("test-banner"), 2);
    EXPECT_EQ(b.view().size, kMediumRectangleSize);
    EXPECT_FALSE(b.view().visible);
    EXPECT_FALSE(b.unit.isBannerShown);

    // The rectangle has now loaded and the next show names the same type, yet the count still goes
    // from 2 to 3: a show with a type reloads even when the type is unchanged.
    b.a.w.step_frames(1);
    b.unit.Show(BannerAdType::MEDIUM_RECTANGLE, AdPoint{1.0f, 2.0f});
    EXPECT_EQ(b.a.loads_of("test-banner"), 3);
    EXPECT_FALSE(b.unit.isBannerShown);
}

TEST(BannerObject, AShowWithASizeReloadsOnlyForADifferentSize) {
    LoadedBanner b;
    // The view already has this size, so the show takes effect at once and the count stays at 1.
    b.unit.Show(kStandardBannerSize, AdPoint{5.0f, 6.0f});
    EXPECT_EQ(b.a.loads_of("test-banner"), 1);
    EXPECT_TRUE(b.unit.isBannerShown);
    b.unit.Show(kMediumRectangleSize, AdPoint{5.0f, 6.0f});
    EXPECT_EQ(b.a.loads_of("test-banner"), 2);
    EXPECT_EQ(b.unit.selectedAdSize, kMediumRectangleSize);
    EXPECT_FALSE(b.unit.isBannerShown);
}

TEST(BannerObject, AShowBeforeTheLoadIsAHarmlessNoOpWithADebugLine) {
    AdsTestWorld a;
    a.load_manager(AdsConfig{.banners = {}, .interstitials = {}, .rewarded = {}, .auto_initialize = false});
    AdManager::IS_DEBUG_ALLOWED() = true;
    BannerObject unit;
    unit.advertisementID = "test-banner";
    unit.Show(BannerAdPosition::TOP_CENTER);  // no view at all
    // The second way of not being ready: the request makes a view, but its answer never comes.
    a.sdk().script_loads("test-banner", {Outcome::Hang});
    unit.RequestBanner();
    unit.Show(AdPoint{1.0f, 1.0f});
    unit.Hide();
    EXPECT_FALSE(unit.isBannerShown);
    EXPECT_FALSE(a.sdk().find(unit.bannerView->handle())->visible);
    // One line for each of the two shows, and none for the hide. The whole list is compared, so an
    // extra info line fails the test too.
    EXPECT_EQ(a.w.log_texts(LogLevel::Info),
              (std::vector<std::string>{"Banner test-banner is not loaded yet; nothing shown",
                                        "Banner test-banner is not loaded yet; nothing shown"}));
}

TEST(BannerObject, ACloseClearsTheFlagsAndRequestsANewBanner) {
    LoadedBanner b;
    b.unit.Show(BannerAdPosition::TOP_CENTER);
    b.a.sdk().fire(b.unit.bannerView->handle(), AdEvent::Kind::Closed);
    // The close is handled in this frame, which requests the second load; that answer needs the
    // frame after. In between, both flags are false.
    b.a.w.step_frames(1);
    EXPECT_FALSE(b.unit.isBannerShown);
    EXPECT_FALSE(b.unit.isBannerLoaded);
    EXPECT_EQ(b.a.loads_of("test-banner"), 2);
    b.a.w.step_frames(1);
    EXPECT_TRUE(b.unit.IsLoaded());
    EXPECT_FALSE(b.view().visible);
}

TEST(BannerObject, WithoutAnSdkThereIsNoView) {
    AdsTestWorld a;
    // With the SDK removed before the request, no view can be made, so the show and the hide have
    // to cope with a null bannerView.
    AdsSdk::install(nullptr);
    BannerObject unit;
    unit.RequestBanner();
    unit.Show(BannerAdPosition::TOP_CENTER);
    unit.Hide();
    EXPECT_EQ(unit.bannerView, nullptr);
    EXPECT_FALSE(unit.IsLoaded());
}

}  // namespace
}  // namespace hero_city::Quorvane
