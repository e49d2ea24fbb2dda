// The simulated ad network: even fill at a set rate, latencies counted in frames, full-screen ads
// closed by the simulated player, rectangles on screen in pixels, and its worker thread.
#include "backends/ads/simulated_ad_network.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/main_thread_queue.h"
#include "platform/headless/headless_device.h"

namespace hero_city {
namespace {

/// A network on a 2340 × 1080 pixel screen at 480 dots per inch (780 × 360 units); `frame()` is one
/// frame's hand-over step.
struct Network {
    // The screen is set before the network is made, so rectangles are measured against it from the
    // start. At 480 dots per inch one unit is 480 / 160 = 3 pixels, which gives the 780 × 360
    // units.
    explicit Network(SimulatedAdNetworkSettings settings = {}) : device("/data") {
        device.set_screen(2340, 1080, 480.0f);
        network = SimulatedAdNetwork::create(queue, device, std::move(settings));
    }
    // Shuts down while the queue and the device still exist, since members are destroyed only
    // after this body. A test may already have shut the network down itself, so this can be a
    // repeated call.
    ~Network() { network->shutdown(); }

    void frame() {
        // The wait comes before the drain so that an answer still being made on the worker is in
        // the queue when it is drained. Without it, the frame in which an event arrives would
        // depend on thread timing.
        network->wait_until_idle();
        queue.drain();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }

    // The queue and the device are declared before the network, which was created with both, and
    // so are destroyed after this struct lets go of it.
    MainThreadQueue queue;
    HeadlessDevice device;
    std::shared_ptr<SimulatedAdNetwork> network;
};

/// "F" for each load that filled, "-" for each that failed, in request order.
std::string fill_pattern(double fill_rate, int loads, bool worker) {
    SimulatedAdNetworkSettings settings;
    settings.fill_rate = fill_rate;
    settings.load_latency_frames = 1;
    settings.worker_thread = worker;
    Network n(settings);
    std::string pattern;
    // Keeps every ad alive until the end. Being declared after `pattern`, the ads are destroyed
    // before the string their callbacks write to.
    std::vector<std::unique_ptr<FullScreenAd>> ads;
    for (int i = 0; i < loads; ++i) {
        auto ad = n.network->create_interstitial("unit");
        AdEvents events;
        events.loaded = [&pattern] { pattern += 'F'; };
        events.failed_to_load = [&pattern](const LoadAdError&) { pattern += '-'; };
        ad->set_events(events);
        ad->load(AdRequest{});
        // With a latency of one, this frame delivers the answer to the load just made, so each
        // pass adds one character and the pattern keeps request order.
        n.frame();
        ads.push_back(std::move(ad));
    }
    return pattern;
}

TEST(SimulatedAdNetwork, FillsAreSpreadEvenlyAndTheSameInEveryRun) {
    struct Case {
        double fill_rate;
        const char* pattern;
    };
    // The patterns follow a running total of the rate, rounded up: a load fills when that total
    // grows. At 0.75 the totals are 1, 2, 3, 3, so the fourth load fails. Rates beyond 0 and 1 act
    // as the nearer end.
    const Case cases[] = {
        {1.0, "FFFFFFFF"},  {0.0, "--------"}, {0.5, "F-F-F-F-"},  {0.25, "F---F---"},
        {0.75, "FFF-FFF-"}, {7.0, "FFFFFFFF"}, {-1.0, "--------"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fill_rate);
        EXPECT_EQ(fill_pattern(c.fill_rate, 8, false), c.pattern);
        EXPECT_EQ(fill_pattern(c.fill_rate, 8, true), c.pattern) << "the worker decides the same way";
    }
}

TEST(SimulatedAdNetwork, LoadAndStartLatenciesAreCountedInFrames) {
    SimulatedAdNetworkSettings settings;
    settings.load_latency_frames = 5;
    settings.initialization_latency_frames = 3;
    Network n(settings);
    bool started = false;
    // The flag turns true only for a status with two adapters whose first is ready, so the checks
    // below cover what the status holds as well as when it comes.
    n.network->initialize([&started](const InitializationStatus& status) {
        started = status.adapters.size() == 2 &&
                  status.adapters.begin()->second.state == AdapterStatus::State::Ready;
    });
    auto ad = n.network->create_rewarded("unit");
    ad->load(AdRequest{});
    // Both requests were made before any frame, so both latencies count from here: start-up is
    // reported at the third frame and the load at the fifth, each with a check one frame earlier.
    n.frames(2);
    EXPECT_FALSE(started);
    n.frame();
    EXPECT_TRUE(started);
    n.frame();
    EXPECT_FALSE(ad->is_loaded());
    n.frame();
    EXPECT_TRUE(ad->is_loaded()) << "at the fifth hand-over after the request";
}

TEST(SimulatedAdNetwork, TheSimulatedPlayerClosesFullScreenAdsAndTakesTheRewardFirst) {
    SimulatedAdNetworkSettings settings;
    settings.load_latency_frames = 1;
    settings.full_screen_frames = 4;
    settings.reward = Reward{"gems", 5.0};
    Network n(settings);
    std::vector<std::string> seen;
    auto rewarded = n.network->create_rewarded("reward");
    AdEvents events;
    events.earned_reward = [&seen](const Reward& r) { seen.push_back("reward " + r.type); };
    events.closed = [&seen] { seen.push_back("closed"); };
    rewarded->set_events(events);
    rewarded->load(AdRequest{});
    n.frame();
    rewarded->show();
    // The rectangle is listed straight after `show()`, with no frame between, and covers the whole
    // 2340 × 1080 screen.
    EXPECT_EQ(n.network->on_screen_ads(),
              (std::vector<AdRectangle>{{AdKind::Rewarded, "reward", 0, 0, 2340, 1080}}));
    n.frames(3);
    EXPECT_TRUE(seen.empty());
    n.frame();
    // Both events come in the fourth frame, so only their order in the vector tells that the
    // reward is handed over before the close.
    EXPECT_EQ(seen, (std::vector<std::string>{"reward gems", "closed"}));
    EXPECT_TRUE(n.network->on_screen_ads().empty());
}

TEST(SimulatedAdNetwork, APersonWhoClosesAFullScreenAdEarlyEndsItThereWithNoReward) {
    struct Case {
        const char* what;
        bool rewarded;
        int close_after;   ///< frames on screen before the person closes it; 0: never
        bool shown_again;  ///< loaded and shown again once closed, before the first showing's end
        std::vector<std::string> seen;  ///< by the frame after the first showing's timed end
    };
    // The simulated player watches for 4 frames; closing earlier forfeits what only the end pays.
    const Case cases[] = {
        {"interstitial closed early", false, 1, false, {"closed at 2"}},
        {"rewarded closed early", true, 2, false, {"closed at 3"}},
        {"rewarded watched to its end", true, 0, false, {"reward at 4", "closed at 4"}},
        {"rewarded closed on its last frame", true, 3, false, {"reward at 4", "closed at 4"}},
        {"the old showing's end does not close the next", true, 1, true, {"closed at 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimulatedAdNetworkSettings settings;
        settings.load_latency_frames = 1;
        settings.full_screen_frames = 4;
        Network n(settings);
        // Declared outside the loop because the callbacks read it by reference when an event is
        // delivered, which stamps each event with the frame whose drain brought it.
        int frame = 0;
        std::vector<std::string> seen;
        auto ad = c.rewarded ? n.network->create_rewarded("full") : n.network->create_interstitial("full");
        AdEvents events;
        events.earned_reward = [&](const Reward&) { seen.push_back("reward at " + std::to_string(frame)); };
        events.closed = [&] { seen.push_back("closed at " + std::to_string(frame)); };
        ad->set_events(events);
        ad->load(AdRequest{});
        n.frame();
        ad->show();
        // Five frames, one more than a showing lasts, so that an event repeated or late by a frame
        // would also end up in `seen`. A close asked for after frame 1 is handed over in frame 2,
        // hence "closed at 2". One asked for after frame 3 arrives in frame 4 together with the
        // timed end, and the reward is still paid.
        for (frame = 1; frame <= 5; ++frame) {
            n.frame();
            if (frame == c.close_after) {
                // A double click: both presses find it on screen until the close is handed over.
                EXPECT_TRUE(n.network->close_full_screen_ads());
                // The second press also answers true, yet `seen` must hold a single "closed".
                EXPECT_TRUE(n.network->close_full_screen_ads());
            }
            // With a close after frame 1, the ad is loaded again after frame 2 and shown after
            // frame 3. The first showing would have ended in frame 4, and the second is due to
            // last until frame 7, so it must still be on screen after frame 5.
            if (c.shown_again && frame == c.close_after + 1) ad->load(AdRequest{});
            if (c.shown_again && frame == c.close_after + 2) ad->show();
        }
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(n.network->on_screen_ads().empty(), !c.shown_again);
    }
    const SimulatedAdNetworkSettings settings;  // named: g++ 12 takes a default argument's as uninitialised
    Network idle(settings);
    EXPECT_FALSE(idle.network->close_full_screen_ads()) << "no full-screen ad on screen";
}

TEST(SimulatedAdNetwork, BannerRectanglesInPixelsAtEachAnchor) {
    struct Case {
        AdPosition anchor;
        AdRectangle rectangle;
    };
    // A medium rectangle is 300 × 250 units, 900 × 750 pixels at 480 dpi.
    const Case cases[] = {
        {AdPosition::TopLeft, {AdKind::Banner, "mrec", 0, 0, 900, 750}},
        {AdPosition::Top, {AdKind::Banner, "mrec", 720, 0, 900, 750}},
        {AdPosition::TopRight, {AdKind::Banner, "mrec", 1440, 0, 900, 750}},
        {AdPosition::BottomLeft, {AdKind::Banner, "mrec", 0, 330, 900, 750}},
        {AdPosition::Bottom, {AdKind::Banner, "mrec", 720, 330, 900, 750}},
        {AdPosition::BottomRight, {AdKind::Banner, "mrec", 1440, 330, 900, 750}},
        {AdPosition::Center, {AdKind::Banner, "mrec", 720, 165, 900, 750}},
    };
    SimulatedAdNetworkSettings settings;
    settings.load_latency_frames = 1;
    Network n(settings);
    auto view = n.network->create_banner_view("mrec", kMediumRectangleSize, AdPosition::Top);
    // Hidden before the load, so the arrival of the ad must not bring the view onto the screen by
    // itself.
    view->hide();
    view->load(AdRequest{});
    n.frame();
    EXPECT_TRUE(n.network->on_screen_ads().empty()) << "hidden";
    // The loaded view is moved without another load or frame, so each rectangle must follow at
    // once. Centred, x is (2340 - 900) / 2 = 720; at the right it is 2340 - 900 = 1440; at the
    // bottom y is 1080 - 750 = 330, and in the middle half of that, 165.
    for (const auto& c : cases) {
        SCOPED_TRACE(to_string(c.anchor));
        view->set_position(c.anchor);
        view->show();
        EXPECT_EQ(n.network->on_screen_ads(), std::vector<AdRectangle>{c.rectangle});
    }
    // A position given in numbers is in units: 240 × 3 = 720 and 110 × 3 = 330 pixels, the same
    // place as the bottom anchor.
    view->set_position(240, 110);
    EXPECT_EQ(n.network->on_screen_ads(),
              (std::vector<AdRectangle>{{AdKind::Banner, "mrec", 720, 330, 900, 750}}));

    auto unloaded = n.network->create_banner_view("strip", kSmartBannerSize, AdPosition::Top);
    unloaded->load(AdRequest{});
    EXPECT_EQ(n.network->on_screen_ads().size(), 1u) << "a view with no ad yet shows nothing";
    n.frame();
    // The later view comes last in the list. Its height of 96 pixels is 32 units.
    EXPECT_EQ(n.network->on_screen_ads().back(), (AdRectangle{AdKind::Banner, "strip", 0, 0, 2340, 96}))
        << "a smart banner spans the screen's width";
}

// Loads asked for on the main thread, answered on the worker, delivered at the main thread's drains,
// while ads are destroyed and made again. Run under ThreadSanitizer in CI.
TEST(SimulatedAdNetworkWorker, EventsComeBackThroughTheQueueAndNoneReachesADestroyedAd) {
    SimulatedAdNetworkSettings settings;
    settings.worker_thread = true;
    settings.fill_rate = 0.5;
    settings.load_latency_frames = 1;
    Network n(settings);
    const std::thread::id main_thread = std::this_thread::get_id();
    // Plain integers suffice as long as the callbacks and the listener run on the main thread; a
    // call from the worker would be a data race on them.
    int on_other_threads = 0;
    int delivered = 0;
    int dropped = 0;
    n.network->set_activity_listener([&](const AdActivity& activity) {
        if (activity.kind == AdActivity::Kind::EventDropped) ++dropped;
    });

    std::vector<std::unique_ptr<FullScreenAd>> ads(8);
    for (int round = 0; round < 200; ++round) {
        for (std::size_t i = 0; i < ads.size(); ++i) {
            ads[i] = n.network->create_interstitial("unit-" + std::to_string(i));  // drops the previous ad
            AdEvents events;
            const auto count = [&] {
                if (std::this_thread::get_id() != main_thread) ++on_other_threads;
                ++delivered;
            };
            events.loaded = count;
            // The counter is copied because it is local to this pass, while the event may be
            // delivered in a later one. What it refers to is declared outside both loops.
            events.failed_to_load = [count](const LoadAdError&) { count(); };
            ads[i]->set_events(events);
            ads[i]->load(AdRequest{});
            ads[i]->load(AdRequest{});  // the answer to the first load also reaches this ad
        }
        n.queue.drain();  // without waiting: some answers are still on the worker
    }
    // Waits for the worker and drains, so no answer is still on its way when the totals are
    // compared. They must come to 200 × 8 × 2 = 3200.
    n.frames(2);
    EXPECT_EQ(on_other_threads, 0);
    EXPECT_EQ(delivered + dropped, 200 * 8 * 2) << "every answer was either delivered or dropped";
    // The eight ads of the last round are never replaced, so both answers to each must be
    // delivered: 8 × 2 = 16.
    EXPECT_GE(delivered, 16) << "the last round's answers reach their ads";
}

TEST(SimulatedAdNetworkWorker, ShutdownJoinsOnceAndLaterRequestsAreAnsweredOnTheCallingThread) {
    SimulatedAdNetworkSettings settings;
    settings.worker_thread = true;
    settings.load_latency_frames = 1;
    Network n(settings);
    n.network->shutdown();
    n.network->shutdown();
    n.network->wait_until_idle();
    auto ad = n.network->create_interstitial("unit");
    ad->load(AdRequest{});
    // A bare drain, with no wait before it: the answer was queued by `load()` itself on this
    // thread, and one drain meets the latency of one.
    n.queue.drain();
    EXPECT_TRUE(ad->is_loaded());
}

}  // namespace
}  // namespace hero_city
