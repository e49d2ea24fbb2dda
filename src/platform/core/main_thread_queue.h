// Events handed over from other threads (ads SDK, device) to be run on the main thread.
#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace hero_city {

/// Any thread may post; only the main thread drains, at the input step of a frame, in arrival order.
/// Events must carry ids and values, never pointers into the world.
class MainThreadQueue {
public:
    MainThreadQueue();
    void post(std::function<void()> event);
    /// Runs every event posted before the call; events posted while draining wait for the next drain.
    void drain();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;  // swapped with pending_ so a drain allocates nothing
};

}  // namespace hero_city
