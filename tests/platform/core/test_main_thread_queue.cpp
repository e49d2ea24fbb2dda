// Tests of the main-thread hand-over queue: what other threads post runs on the main thread at a drain.
#include "platform/core/main_thread_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <utility>
#include <vector>

namespace hero_city {
namespace {

// Holds posted events until drain runs them on the thread that calls it, and pins down that each
// runs once and in order. The single-threaded tests record into a vector, so comparing it exactly
// shows a lost, repeated or early event. The last test lets eight threads post while the test
// thread drains, joins them, and drains once more before it counts.
TEST(MainThreadQueue, DrainOnEmptyQueueDoesNothing) {
    MainThreadQueue queue;
    EXPECT_TRUE(queue.empty());
    queue.drain();
    queue.drain();
    EXPECT_TRUE(queue.empty());
}

TEST(MainThreadQueue, NothingRunsBeforeDrainThenEachEventOnceInPostOrder) {
    MainThreadQueue queue;
    std::vector<int> ran;
    for (int i = 0; i < 5; ++i)
        queue.post([&ran, i] { ran.push_back(i); });

    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(queue.empty());

    queue.drain();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(queue.empty());

    queue.drain();
    EXPECT_EQ(ran.size(), 5u) << "a drained event must not run again";
}

TEST(MainThreadQueue, EventPostedDuringDrainWaitsForNextDrain) {
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.post([&] {
        ran.push_back(1);
        // Posting from inside a running event must neither deadlock nor extend the current drain.
        // The result is 1, 2 and then 3 at the second drain, so an event that posts again cannot
        // keep one drain going forever.
        queue.post([&] { ran.push_back(3); });
    });
    queue.post([&] { ran.push_back(2); });

    queue.drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_FALSE(queue.empty());

    queue.drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(queue.empty());
}

// Several threads post at once while the main thread keeps draining, as the frame loop does.
TEST(MainThreadQueue, EventsFromManyThreadsAllRunOnDrainingThreadInEachThreadsOrder) {
    constexpr int kThreads = 8;
    constexpr int kEventsPerThread = 2000;

    MainThreadQueue queue;
    const std::thread::id main_id = std::this_thread::get_id();
    // Touched only by the events, so only by the draining thread; ThreadSanitizer checks that claim.
    std::vector<std::vector<int>> seen(kThreads);
    int off_main_thread = 0;

    // Nine arrivals: the eight posters and the draining thread, so posting and draining start
    // together.
    std::latch start(kThreads + 1);
    std::atomic<int> finished{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int n = 0; n < kEventsPerThread; ++n) {
                queue.post([&seen, &off_main_thread, main_id, t, n] {
                    if (std::this_thread::get_id() != main_id) ++off_main_thread;
                    seen[t].push_back(n);
                });
            }
            // Counted after the thread's last post; the release pairs with the acquire in the
            // drain loop.
            finished.fetch_add(1, std::memory_order_release);
        });
    }

    start.arrive_and_wait();
    while (finished.load(std::memory_order_acquire) < kThreads)
        queue.drain();
    for (auto& poster : posters)
        poster.join();
    // Events posted after the loop's last drain began may still be queued, so without this drain a
    // count could fall short of 2000.
    queue.drain();

    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(off_main_thread, 0);
    for (int t = 0; t < kThreads; ++t) {
        SCOPED_TRACE("thread " + std::to_string(t));
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kEventsPerThread));
        // Order is checked within each thread only; how the threads interleave is left open.
        for (int n = 0; n < kEventsPerThread; ++n)
            ASSERT_EQ(seen[t][n], n) << "out of order at event " << n;
    }
}

}  // namespace
}  // namespace hero_city
