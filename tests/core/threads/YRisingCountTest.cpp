/*
 * Tests a counter that only rises and lets threads wait for a mark, with or without a deadline.
 * Raise adds one and wakes waiters whose mark is reached.
 */
#include "core/threads/YRisingCount.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <vector>

using std::chrono::steady_clock;

TEST(YRisingCount, WaitsUntilTheMarkOrTheDeadline)
{
    YRisingCount count;
    // A deadline of now turns the wait into a plain check.
    EXPECT_FALSE(count.WaitUntilReaches(1, steady_clock::now()));
    EXPECT_TRUE(count.WaitUntilReaches(0, steady_clock::now()));

    // A raise on another thread ends a wait that would otherwise last an hour.
    std::thread raiser([&] { count.Raise(); });
    EXPECT_TRUE(count.WaitUntilReaches(1, steady_clock::now() + std::chrono::hours(1)));
    raiser.join();
    count.Raise();
    EXPECT_EQ(count.Get(), 2);
    EXPECT_FALSE(count.WaitUntilReaches(3, steady_clock::now()));
}

TEST(YRisingCount, LetsThreadsThatCountThemselvesInGoOnlyOnceAllHave)
{
    constexpr int kThreads = 4;
    YRisingCount arrived;
    std::array<int, kThreads> seen{};
    {
        // The threads are joined when the vector goes out of scope, before seen is read.
        std::vector<std::jthread> threads;
        for (int& count : seen)
            threads.emplace_back([&] {
                arrived.Raise();
                arrived.WaitUntilReaches(kThreads);
                // Each thread raises once and none passes the wait before the fourth raise, so
                // this reads exactly 4.
                count = arrived.Get();
            });
    }
    for (const int count : seen)
        EXPECT_EQ(count, kThreads);
}
