// The ads SDK's hand-over and ad state, through the scripted SDK: events at a later hand-over step,
// never for a destroyed ad, handlers that destroy their own ad, scripted outcomes, sizes and units.
#include "platform/headless/scripted_ads_sdk.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/main_thread_queue.h"
#include "platform/headless/headless_device.h"

namespace hero_city {
namespace {

using Outcome = ScriptedAdsSdk::Outcome;

// Exercises a scripted ads SDK whose events reach their handlers through a main-thread queue. The
// fixture holds the queue, a device and an SDK built on both; a test makes a call or fires an
// event, drains the queue and only then looks for the handler's effect. Ads are looked up by
// handle, and an event whose ad or SDK has gone by the time of the drain is dropped. The closing
// tests leave events aside and check screen units, banner sizes and the extras of a request.
struct Sdk {
    Sdk() : device("/data"), sdk(ScriptedAdsSdk::create(queue, device)) {}

    /// Handlers that note each event by name.
    AdEvents recording(std::vector<std::string>& seen) {
        // The handlers hold the vector by reference, so it must outlive any drain that could still
        // run them.
        AdEvents events;
        events.loaded = [&seen] { seen.push_back("loaded"); };
        events.failed_to_load = [&seen](const LoadAdError& e) { seen.push_back("failed: " + e.message); };
        events.closed = [&seen] { seen.push_back("closed"); };
        events.failed_to_show = [&seen](const AdError& e) { seen.push_back("not shown: " + e.message); };
        events.earned_reward = [&seen](const Reward& r) { seen.push_back("reward: " + r.type); };
        return events;
    }

    // Members are built in the order declared here, so the queue and the device must stay above
    // the SDK that is created from them; on destruction the fixture's share of the SDK goes first.
    MainThreadQueue queue;
    HeadlessDevice device;
    std::shared_ptr<ScriptedAdsSdk> sdk;
};

TEST(ScriptedAdsSdk, LoadsEndByTheScriptAtTheNextHandOverNeverInsideTheCall) {
    Sdk s;
    // The script covers the first three loads; the fourth finds it used up and takes the default
    // outcome, Fail.
    s.sdk->script_loads("unit", {Outcome::Fail, Outcome::Hang, Outcome::Succeed});
    s.sdk->set_default_outcome(Outcome::Fail);
    std::vector<std::string> seen;
    auto ad = s.sdk->create_interstitial("unit");
    ad->set_events(s.recording(seen));

    // Each row is the whole log after one more load. The second row repeats the first because a
    // hanging load reports nothing.
    const std::vector<std::string> expected_after[] = {{"failed: No fill."},
                                                       {"failed: No fill."},
                                                       {"failed: No fill.", "loaded"},
                                                       {"failed: No fill.", "loaded", "failed: No fill."}};
    for (const auto& expected : expected_after) {
        const std::size_t before = seen.size();
        ad->load(AdRequest{});
        EXPECT_EQ(seen.size(), before) << "nothing inside the call";
        s.queue.drain();
        EXPECT_EQ(seen, expected);
    }
    ASSERT_EQ(s.sdk->hanging_loads().size(), 1u);
    // The load that hung in the second round is finished by hand: its event comes after the fourth
    // load's failure, and the load leaves the hanging list.
    s.sdk->finish_load(s.sdk->hanging_loads()[0], Outcome::Succeed);
    s.queue.drain();
    EXPECT_EQ(seen.back(), "loaded");
    EXPECT_TRUE(s.sdk->hanging_loads().empty());
}

TEST(ScriptedAdsSdk, AnEventForADestroyedAdIsDropped) {
    Sdk s;
    std::vector<std::string> seen;
    auto old_ad = s.sdk->create_rewarded("unit");
    old_ad->set_events(s.recording(seen));
    old_ad->load(AdRequest{});
    // Saved now because the ad is about to go, and the stale handle is needed below to fire at it.
    const AdHandle old_handle = old_ad->handle();
    old_ad.reset();  // its loaded event is on its way

    // A new ad may take the same slot: the old event must not reach it either.
    std::vector<std::string> seen_by_new;
    auto new_ad = s.sdk->create_rewarded("unit");
    new_ad->set_events(s.recording(seen_by_new));
    EXPECT_EQ(new_ad->handle().slot, old_handle.slot);
    // The slot is the same but the handles differ, so a slot alone does not identify an ad; this
    // is what keeps old events away from the new one.
    EXPECT_NE(new_ad->handle(), old_handle);
    // A second stale event, aimed at an ad that is already gone, where the loaded event was queued
    // while its ad still lived. The drain must drop both.
    s.sdk->fire(old_handle, AdEvent::Kind::EarnedReward);
    s.queue.drain();
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(seen_by_new.empty());
    EXPECT_EQ(s.sdk->find(old_handle), nullptr);
}

TEST(ScriptedAdsSdk, AHandlerMayDestroyAndReplaceItsOwnAd) {
    Sdk s;
    std::unique_ptr<BannerView> view =
        s.sdk->create_banner_view("unit", kStandardBannerSize, AdPosition::Top);
    int replaced = 0;
    AdEvents events;
    // As a unit's close handler does: destroy the view the event came through, make the next one.
    events.closed = [&] {
        // The assignment destroys the old view while its own closed handler is still running. The
        // line after it reads the lambda's captures, so this works only if the running handler
        // outlives its ad.
        view = s.sdk->create_banner_view("unit", kStandardBannerSize, AdPosition::Top);
        ++replaced;
    };
    view->set_events(events);
    s.sdk->fire(view->handle(), AdEvent::Kind::Closed);
    s.queue.drain();
    // The replacement view is given no handlers, so a single closed event can replace the view
    // once at most.
    EXPECT_EQ(replaced, 1);
    EXPECT_NE(s.sdk->find(view->handle()), nullptr);
}

TEST(ScriptedAdsSdk, ViewsAreVisibleUntilHiddenAndFullScreenAdsAreUsedUpByAShow) {
    Sdk s;
    auto view = s.sdk->create_banner_view("banner", kMediumRectangleSize, AdPosition::Bottom);
    EXPECT_TRUE(s.sdk->find(view->handle())->visible);
    view->hide();
    view->set_position(10, 20);
    const AdState* state = s.sdk->find(view->handle());
    EXPECT_FALSE(state->visible);
    EXPECT_TRUE(state->at_point);
    // A named position takes the view back from the point set by the coordinates above, so
    // at_point is cleared.
    view->set_position(AdPosition::TopRight);
    EXPECT_FALSE(s.sdk->find(view->handle())->at_point);
    view->destroy();
    view->show();  // harmless after destroy
    EXPECT_TRUE(view->destroyed());

    auto ad = s.sdk->create_interstitial("inter");
    ad->show();
    EXPECT_FALSE(s.sdk->find(ad->handle())->showing) << "nothing loaded, nothing shown";
    ad->load(AdRequest{});
    // Without this drain the ad would not count as loaded yet, and the show below would do
    // nothing, as the first one did.
    s.queue.drain();
    ASSERT_TRUE(ad->is_loaded());
    ad->show();
    // Showing uses up the load at once, with no drain between; showing stays true until the closed
    // event has been handed over.
    EXPECT_FALSE(ad->is_loaded());
    EXPECT_TRUE(s.sdk->find(ad->handle())->showing);
    s.sdk->fire(ad->handle(), AdEvent::Kind::Closed);
    s.queue.drain();
    EXPECT_FALSE(s.sdk->find(ad->handle())->showing);
}

TEST(ScriptedAdsSdk, TheStartCompletesLaterOnceAndReportsToLaterCallersToo) {
    Sdk s;
    InitializationStatus status;
    // With exactly one adapter in the status, each run of the first callback adds 1 to reports, so
    // the count shows how often it ran.
    status.adapters["Mediation"] = AdapterStatus{AdapterStatus::State::Ready, "ok"};
    s.sdk->set_initialization_status(status);
    s.sdk->set_initialization_hangs(true);
    int reports = 0;
    s.sdk->initialize(
        [&](const InitializationStatus& st) { reports += static_cast<int>(st.adapters.size()); });
    // A second call while the start is pending, here with no callback at all, is accepted and does
    // not count as another request.
    s.sdk->initialize(nullptr);
    s.queue.drain();
    EXPECT_EQ(reports, 0);
    EXPECT_FALSE(s.sdk->initialization_complete());
    s.sdk->complete_initialization();
    s.queue.drain();
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(s.sdk->initialize_requests(), 1);
    s.sdk->initialize([&](const InitializationStatus&) { ++reports; });
    s.queue.drain();
    // The late caller adds 1 and the first callback is not run again, so the count goes from 1 to
    // 2.
    EXPECT_EQ(reports, 2);
}

TEST(ScriptedAdsSdk, EventsOutliveNeitherTheSdkNorItsAds) {
    Sdk s;
    auto ad = s.sdk->create_interstitial("unit");
    ad->load(AdRequest{});
    s.sdk.reset();  // the ad still holds the SDK
    // The ad held the last share of the SDK, so this ends both while the loaded event still waits
    // in the queue.
    ad.reset();     // now both are gone, with the event still queued
    s.queue.drain();
    EXPECT_TRUE(s.queue.empty()) << "a hand-over whose SDK has gone does nothing and is not queued again";
}

TEST(AdsSdkScreen, ScreenSizeInUnitsAtEachDensity) {
    struct Case {
        float dpi;
        int width_units;
        int height_units;
    };
    // Units are pixels × 160 / dpi: at 480 dpi, 2340 becomes 780 and 1080 becomes 360. A density
    // that is zero, negative or NaN counts as 160, which leaves the pixels unchanged.
    const Case cases[] = {{160.0f, 2340, 1080},
                          {480.0f, 780, 360},
                          {0.0f, 2340, 1080},
                          {-1.0f, 2340, 1080},
                          {std::numeric_limits<float>::quiet_NaN(), 2340, 1080}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        Sdk s;
        s.device.set_screen(2340, 1080, c.dpi);
        EXPECT_EQ(s.sdk->screen_width_units(), c.width_units);
        EXPECT_EQ(s.sdk->screen_height_units(), c.height_units);
    }
}

TEST(AdSizes, SmartAndAdaptiveBannersTakeTheHeightsTheSdkChooses) {
    struct Case {
        AdSize size;
        int screen_width;
        int screen_height;
        AdExtent extent;
    };
    // Fixed sizes ignore the screen. The smart banner takes its height from the screen's height:
    // 360 gives 32, 640 gives 50 and 1280 gives 90. The adaptive rows fit 50/320 of the width: 411
    // gives 64.2, kept as 64, while 780 would give 121.9 but stays at 90. Negative screen sizes
    // act as 0.
    const Case cases[] = {
        {kStandardBannerSize, 780, 360, {320, 50}},
        {kLeaderboardSize, 780, 360, {728, 90}},
        {kSmartBannerSize, 780, 360, {780, 32}},
        {kSmartBannerSize, 360, 640, {360, 50}},
        {kSmartBannerSize, 800, 1280, {800, 90}},
        {kFullWidthAdaptiveBannerSize, 320, 640, {320, 50}},
        {kFullWidthAdaptiveBannerSize, 411, 731, {411, 64}},
        {kFullWidthAdaptiveBannerSize, 780, 360, {780, 90}},
        {kSmartBannerSize, -5, -5, {0, 32}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen_width << " x " << c.screen_height);
        EXPECT_EQ(resolve_ad_size(c.size, c.screen_width, c.screen_height), c.extent);
    }
}

TEST(AdRequestBuilder, ExtrasKeepTheirOrderAndALaterValueReplacesAnEarlierOne) {
    const AdRequest request =
        AdRequest::Builder().add_extra("npa", "1").add_extra("rdp", "1").add_extra("npa", "0").build();
    // The second "npa" changes the value in place, so the key keeps its first position ahead of
    // "rdp".
    const std::vector<std::pair<std::string, std::string>> extras{{"npa", "0"}, {"rdp", "1"}};
    EXPECT_EQ(request.extras(), extras);
    EXPECT_EQ(request.extra("rdp"), "1");
    EXPECT_EQ(request.extra("absent"), std::nullopt);
}

}  // namespace
}  // namespace hero_city
