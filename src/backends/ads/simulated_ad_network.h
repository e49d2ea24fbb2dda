// The ad network of the playable game: loads that fill at a set rate after a set number of frames,
// full-screen ads that a simulated player closes, and the rectangles of the ads on screen.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads_sdk/ads_sdk.h"

namespace hero_city {

struct SimulatedAdNetworkSettings {
    /// Share of loads that fill, 0..1, spread evenly and the same in every run: at 0.5 the first
    /// load fills, the second does not, and so on.
    double fill_rate = 1.0;
    /// Frames from a load to its loaded or failed event (at least 1).
    int load_latency_frames = 30;
    /// Frames from the start request to its completion (at least 1).
    int initialization_latency_frames = 30;
    /// Frames a full-screen ad stays on screen before the simulated player closes it; a rewarded ad
    /// grants its reward in the same frame, just before it closes. A person may close it sooner
    /// (`close_full_screen_ads`), which forfeits the reward.
    int full_screen_frames = 120;
    Reward reward{"coins", 10.0};
    /// Names of the mediation adapters the start reports, all ready.
    std::vector<std::string> adapters{"SimulatedMediationA", "SimulatedMediationB"};
    /// Answer loads and shows on a worker thread, whose events come back through the main-thread
    /// queue; the frame counts then start when the worker posts.
    bool worker_thread = false;
};

/// Where an ad is on screen, in pixels from the screen's top-left corner.
struct AdRectangle {
    AdKind kind = AdKind::Banner;
    std::string unit_id;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const AdRectangle&, const AdRectangle&) = default;
};

/// With a worker thread, `shutdown` must be called (on the main thread) before the process context
/// that holds the queue goes; the destructor only joins as a last resort.
class SimulatedAdNetwork final : public AdsSdk {
    struct Key {};

public:
    static std::shared_ptr<SimulatedAdNetwork> create(MainThreadQueue& queue, const Device& device,
                                                      SimulatedAdNetworkSettings settings = {});
    SimulatedAdNetwork(Key, MainThreadQueue& queue, const Device& device,
                       SimulatedAdNetworkSettings settings);
    ~SimulatedAdNetwork() override;

    /// Stops the worker and joins it; later requests are answered on the calling thread. Idempotent.
    void shutdown();
    /// Blocks until the worker has answered everything handed to it, so every event it will post is
    /// in the queue. Returns at once without a worker.
    void wait_until_idle();
    /// The ads on screen now: loaded banners that are not hidden, and shown full-screen ads (the
    /// whole screen). Main thread only.
    std::vector<AdRectangle> on_screen_ads() const;
    /// A person at the screen closes every full-screen ad on it before its end: each reports closed at
    /// the next hand-over step, with no reward, and its own timed close never comes. False when none
    /// was on screen. Main thread only.
    bool close_full_screen_ads();

    const SimulatedAdNetworkSettings& settings() const { return settings_; }

protected:
    void begin_initialization() override;
    void begin_load(const AdState& ad, const AdRequest& request) override;
    void full_screen_shown(const AdState& ad) override;

private:
    /// What the main thread hands the worker: ids and values only.
    struct Job {
        enum class Kind : std::uint8_t { Initialize, Load, FullScreenShown };
        Kind kind = Kind::Load;
        AdHandle ad;
        AdKind ad_kind = AdKind::Banner;
        std::uint32_t showing = 0;  ///< FullScreenShown: which showing of the ad
    };

    void dispatch(Job job);
    /// Runs on the worker, or on the main thread without one; the only code that reads `loads_answered_`.
    void answer(const Job& job);
    bool fills_next_load();
    void run_worker();
    int pixels(int units) const;

    const Device& device_;
    SimulatedAdNetworkSettings settings_;
    std::uint64_t loads_answered_ = 0;

    std::mutex mutex_;
    std::condition_variable work_ready_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;         // guarded by mutex_
    bool stopping_ = false;        // guarded by mutex_
    bool busy_ = false;            // guarded by mutex_: the worker is answering a job
    bool worker_running_ = false;  // main thread only
    std::thread worker_;
};

}  // namespace hero_city
