// Retry chains of ad units.
#include "ads/load_retry.h"

#include <utility>

#include "ads/ad_manager.h"

namespace hero_city::Quorvane {

void LoadRetry::after_failure(int& counter, int max_count, std::function<void()> request) {
    // With a limit of 5, counter values 0 to 5 pass, so six failures in a row each schedule a
    // retry and the seventh schedules none.
    if (counter > max_count) return;
    AdManager* manager = AdManager::instance();
    if (manager == nullptr) return;
    // Raising the shared value makes a retry that already waits stale.
    const std::uint64_t ticket = ++*ticket_;
    std::weak_ptr<std::uint64_t> chain = ticket_;
    const bool scheduled = manager->CallAfterDelay(
        [chain, ticket, request = std::move(request)] {
            const std::shared_ptr<std::uint64_t> current = chain.lock();
            if (current == nullptr || *current != ticket) return;
            request();
        },
        kDelaySeconds);
    if (scheduled) ++counter;
}

}  // namespace hero_city::Quorvane
