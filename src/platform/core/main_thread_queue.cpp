// Main-thread hand-over queue.
#include "platform/core/main_thread_queue.h"

namespace hero_city {

MainThreadQueue::MainThreadQueue() {
    pending_.reserve(64);
    running_.reserve(64);
}

void MainThreadQueue::post(std::function<void()> event) {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(std::move(event));
}

void MainThreadQueue::drain() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (pending_.empty()) return;
        running_.swap(pending_);
    }
    // The lock is already released here, so an event may itself call post() without deadlocking on
    // the non-recursive mutex.
    for (auto& event : running_)
        event();
    // Must be empty before the next swap, or finished events would land in pending_ and run again;
    // clear() keeps the capacity.
    running_.clear();
}

bool MainThreadQueue::empty() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_.empty();
}

}  // namespace hero_city
