// The delayed retries of an ad unit's failed loads, run by the ad manager's delayed-call routine.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

namespace hero_city::Quorvane {

/// One unit's retry chain. At most one retry waits at a time: a new one replaces the one waiting, a
/// successful load drops it, and a retry whose unit has gone does nothing. The wait is game time on
/// the ad manager's object, so it stands still at time scale 0 and ends with that object.
class LoadRetry {
public:
    static constexpr int kDelaySeconds = 10;

    /// The retry step: while `counter` is at most `max_count`, asks the ad manager to run `request`
    /// in 10 game seconds and adds 1 to `counter`. Without a live ad manager nothing is scheduled or
    /// counted. `request` may only refer to the unit that owns this chain.
    void after_failure(int& counter, int max_count, std::function<void()> request);
    /// Drops the retry that waits, if any.
    void cancel() { ++*ticket_; }

private:
    // The waiting retry holds this weakly with the value it was scheduled under; it runs only while
    // both still match, so it cannot outlive the unit or a later chain.
    std::shared_ptr<std::uint64_t> ticket_ = std::make_shared<std::uint64_t>(0);
};

}  // namespace hero_city::Quorvane
