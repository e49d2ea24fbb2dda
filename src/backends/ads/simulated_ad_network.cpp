// Simulated ad network: even fill, latencies in frames, an optional worker thread that answers.
#include "backends/ads/simulated_ad_network.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/services/device.h"

namespace hero_city {

namespace {

constexpr int kNoFillCode = 3;

LoadAdError no_fill_error() {
    return LoadAdError{kNoFillCode, "simulated", "No fill.",
                       std::string("simulated network: no ad for this request")};
}

}  // namespace

std::shared_ptr<SimulatedAdNetwork> SimulatedAdNetwork::create(MainThreadQueue& queue, const Device& device,
                                                               SimulatedAdNetworkSettings settings) {
    return std::make_shared<SimulatedAdNetwork>(Key{}, queue, device, std::move(settings));
}

SimulatedAdNetwork::SimulatedAdNetwork(Key, MainThreadQueue& queue, const Device& device,
                                       SimulatedAdNetworkSettings settings)
    : AdsSdk(queue, device), device_(device), settings_(std::move(settings)) {
    // NaN has to be caught first: std::clamp compares with it in vain and would return it
    // unchanged. Here it becomes 0, which fills no load.
    settings_.fill_rate = std::isnan(settings_.fill_rate) ? 0.0 : std::clamp(settings_.fill_rate, 0.0, 1.0);
    if (settings_.worker_thread) {
        // The thread starts in the body, once every member is constructed and fill_rate is in
        // range, because the worker reads settings_ without taking the lock.
        worker_running_ = true;
        worker_ = std::thread([this] { run_worker(); });
    }
}

// The worker uses this object's members, and destroying a std::thread that is still joinable ends
// the program, so it is joined first.
SimulatedAdNetwork::~SimulatedAdNetwork() { shutdown(); }

// A job being answered is finished, while jobs still queued are dropped. A second call returns at
// once, and jobs dispatched afterwards are answered on the calling thread.
void SimulatedAdNetwork::shutdown() {
    if (!worker_running_) return;
    {
        // Set under the mutex so that the change cannot fall between the worker's test of the flag
        // and its going to sleep, which would lose the wake-up.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    work_ready_.notify_all();
    // Joined with the mutex released, since the worker has to take it again before it can see
    // stopping_ and leave.
    worker_.join();
    worker_running_ = false;
}

// Blocks until the worker has answered every queued job or is told to stop. Without a worker there
// is nothing to wait for, as dispatch answers before it returns.
void SimulatedAdNetwork::wait_until_idle() {
    if (!worker_running_) return;
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return (jobs_.empty() && !busy_) || stopping_; });
}

void SimulatedAdNetwork::begin_initialization() {
    // The handle and kind are fillers; answer reads neither for an Initialize job.
    dispatch(Job{Job::Kind::Initialize, AdHandle{}, AdKind::Banner});
}

void SimulatedAdNetwork::begin_load(const AdState& ad, const AdRequest& /*request*/) {
    dispatch(Job{Job::Kind::Load, ad.handle, ad.kind});
}

void SimulatedAdNetwork::full_screen_shown(const AdState& ad) {
    // The showing's number travels in the job, so the reward and close events name the showing
    // they belong to, however late the worker gets to it.
    dispatch(Job{Job::Kind::FullScreenShown, ad.handle, ad.kind, ad.showings});
}

void SimulatedAdNetwork::dispatch(Job job) {
    if (!worker_running_) {
        answer(job);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(job);
    }
    work_ready_.notify_one();
}

// Holds the mutex except while answering, so dispatch can queue more work in the meantime. Jobs
// are answered in the order they were queued.
void SimulatedAdNetwork::run_worker() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        work_ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Tested before the queue, so a stop wins over jobs still waiting.
        if (stopping_) break;
        const Job job = jobs_.front();
        jobs_.pop_front();
        // Set before the mutex is released: the job has already left the queue, and
        // wait_until_idle would otherwise take an empty queue for finished work.
        busy_ = true;
        lock.unlock();
        answer(job);
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
    // After a stop with jobs left over, the notification in the loop was not sent, so a thread in
    // wait_until_idle is woken here.
    idle_.notify_all();
}

// Runs on the worker when there is one, otherwise inside dispatch. Results go out only as posts
// with a latency in frames, never as direct calls to the game.
void SimulatedAdNetwork::answer(const Job& job) {
    switch (job.kind) {
        case Job::Kind::Initialize: {
            InitializationStatus status;
            for (const std::string& name : settings_.adapters)
                status.adapters[name] =
                    AdapterStatus{AdapterStatus::State::Ready, "Simulated adapter ready."};
            post_initialization_complete(std::move(status), settings_.initialization_latency_frames);
            return;
        }
        case Job::Kind::Load: {
            AdEvent event;
            event.ad = job.ad;
            if (fills_next_load()) {
                event.kind = AdEvent::Kind::Loaded;
            } else {
                event.kind = AdEvent::Kind::FailedToLoad;
                event.load_error = no_fill_error();
            }
            post(std::move(event), settings_.load_latency_frames);
            return;
        }
        case Job::Kind::FullScreenShown: {
            // Only a rewarded ad earns something. Its reward is posted ahead of the close, with
            // the same delay.
            if (job.ad_kind == AdKind::Rewarded) {
                AdEvent reward;
                reward.ad = job.ad;
                reward.kind = AdEvent::Kind::EarnedReward;
                reward.showing = job.showing;
                reward.reward = settings_.reward;
                post(std::move(reward), settings_.full_screen_frames);
            }
            AdEvent closed;
            closed.ad = job.ad;
            closed.kind = AdEvent::Kind::Closed;
            closed.showing = job.showing;
            post(std::move(closed), settings_.full_screen_frames);
            return;
        }
    }
}

bool SimulatedAdNetwork::fills_next_load() {
    // Load n fills when the running total of fill_rate passes a whole number on it, which spreads the
    // fills evenly and needs no random source.
    const double before = std::ceil(static_cast<double>(loads_answered_) * settings_.fill_rate);
    // With a rate of 0.5 the rounded-up totals run 0, 1, 1, 2, so loads 1 and 3 fill and load 2
    // does not. Any rate above 0 fills the first load, and 1 fills every load.
    ++loads_answered_;
    const double after = std::ceil(static_cast<double>(loads_answered_) * settings_.fill_rate);
    return after > before;
}

// Turns ad units into screen pixels, one to one at 160 dpi: 50 units at 240 dpi give 75 pixels. A
// density of zero or less leaves the number as it is.
int SimulatedAdNetwork::pixels(int units) const {
    const double dpi = device_.screen_dpi();
    return dpi > 0.0 ? static_cast<int>(std::lround(units * dpi / 160.0)) : units;
}

// Posts a close for each full-screen ad now showing, without the usual full_screen_frames delay
// and without a reward. The result tells whether there was one to close.
bool SimulatedAdNetwork::close_full_screen_ads() {
    std::vector<AdState> ads;
    live_ads(ads);
    bool closed_any = false;
    for (const AdState& ad : ads) {
        if (ad.kind == AdKind::Banner || !ad.showing) continue;
        AdEvent closed;
        closed.ad = ad.handle;
        closed.kind = AdEvent::Kind::Closed;
        closed.showing = ad.showings;
        post(std::move(closed));
        closed_any = true;
    }
    return closed_any;
}

// Rectangles are in pixels from the top left corner, y growing downwards. A full-screen ad counts
// while it is showing and covers the whole screen; a banner must be both visible and loaded.
std::vector<AdRectangle> SimulatedAdNetwork::on_screen_ads() const {
    std::vector<AdState> ads;
    live_ads(ads);
    const int screen_width = device_.screen_width();
    const int screen_height = device_.screen_height();
    std::vector<AdRectangle> out;
    for (const AdState& ad : ads) {
        if (ad.kind != AdKind::Banner) {
            if (ad.showing)
                out.push_back(AdRectangle{ad.kind, ad.unit_id, 0, 0, screen_width, screen_height});
            continue;
        }
        if (!ad.visible || !ad.loaded) continue;
        const AdExtent extent = resolve_ad_size(ad.size, screen_width_units(), screen_height_units());
        // Starts at the top left corner, so the anchors below set only the coordinates that differ
        // from 0.
        AdRectangle r{ad.kind, ad.unit_id, 0, 0, pixels(extent.width), pixels(extent.height)};
        // An explicit point takes precedence over the anchor, and is given in units like the size.
        if (ad.at_point) {
            r.x = pixels(ad.x);
            r.y = pixels(ad.y);
        } else {
            // A banner 640 pixels wide on a 1080 pixel screen starts at x = 220.
            const int centre_x = (screen_width - r.width) / 2;
            const int bottom_y = screen_height - r.height;
            switch (ad.anchor) {
                case AdPosition::Top:
                    r.x = centre_x;
                    break;
                case AdPosition::Bottom:
                    r.x = centre_x;
                    r.y = bottom_y;
                    break;
                case AdPosition::TopLeft:
                    break;
                case AdPosition::TopRight:
                    r.x = screen_width - r.width;
                    break;
                case AdPosition::BottomLeft:
                    r.y = bottom_y;
                    break;
                case AdPosition::BottomRight:
                    r.x = screen_width - r.width;
                    r.y = bottom_y;
                    break;
                case AdPosition::Center:
                    r.x = centre_x;
                    r.y = (screen_height - r.height) / 2;
                    break;
            }
        }
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace hero_city
