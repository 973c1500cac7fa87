// The one thread-safe door: closures posted from many threads all run, on the main thread, at the next update.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/core.h"

using namespace engine;

TEST(MainThreadHandOver, ClosuresFromManyThreadsRunOnceEachOnTheMainThread)
{
    Scheduler scheduler;
    const std::thread::id mainThread = std::this_thread::get_id();
    constexpr int THREADS = 8, EACH = 500;
    int ran = 0;  // touched only on the main thread: the sanitizer would flag anything else
    std::atomic<int> offMain{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < EACH; ++i) {
                scheduler.performInMainThread([&] {
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                    ++ran;
                });
            }
        });
    }
    go = true;
    // Keep updating while the threads post, as the game loop would.
    while (ran < THREADS * EACH) {
        scheduler.update(1.0f / 24);
        std::this_thread::yield();
    }
    for (auto& th : threads) th.join();
    scheduler.update(1.0f / 24);
    EXPECT_EQ(ran, THREADS * EACH);
    EXPECT_EQ(offMain.load(), 0);
}

TEST(MainThreadHandOver, ClosurePostedDuringUpdateWaitsForTheNextFrame)
{
    Scheduler scheduler;
    std::vector<int> order;
    scheduler.performInMainThread([&] {
        order.push_back(1);
        scheduler.performInMainThread([&] { order.push_back(2); });
    });
    scheduler.update(0);
    EXPECT_EQ(order, (std::vector<int>{1}));
    scheduler.update(0);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}
