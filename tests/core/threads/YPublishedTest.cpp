/*
 * Tests how one thread hands its newest value to another, and how peak levels are collected
 * between two reads. The writer fills a slot and publishes it; the reader calls Fetch, which tells
 * whether there is news, and then reads Latest. Values that are overtaken before a fetch are
 * skipped.
 */
#include "core/threads/YPublished.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <thread>

TEST(YPublished, ReaderSeesTheInitialValueThenOnlyTheNewest)
{
    YPublished<int> published(7);
    EXPECT_FALSE(published.Fetch());
    EXPECT_EQ(published.Latest(), 7);

    published.Publish(1);
    published.Publish(2);
    // Writes the slot without publishing it. The 3 stays there until the Publish without an
    // argument below.
    published.Slot() = 3;
    EXPECT_TRUE(published.Fetch());
    EXPECT_EQ(published.Latest(), 2) << "a slot being filled is not published";

    published.Publish();
    EXPECT_TRUE(published.Fetch());
    EXPECT_EQ(published.Latest(), 3);
    EXPECT_FALSE(published.Fetch());
    EXPECT_EQ(published.Latest(), 3) << "a fetch without news keeps what was taken";
}

TEST(YPublished, ReaderNeverSeesAHalfWrittenValueOrAnOlderOne)
{
    using Frame = std::array<int, 64>;
    constexpr int kFrames = 100000;
    YPublished<Frame> published(Frame{});

    std::thread writer([&published] {
        for (int frame = 1; frame <= kFrames; ++frame)
        {
            // All 64 numbers of a frame are equal, so a mixture of two frames shows up as
            // differing elements.
            published.Slot().fill(frame);
            published.Publish();
        }
    });
    int last = 0;
    // Frames may be missed, but the last one stays the newest until it is fetched, so the loop
    // ends.
    while (last < kFrames)
    {
        if (!published.Fetch())
            continue;
        const Frame& frame = published.Latest();
        for (int value : frame)
            ASSERT_EQ(value, frame[0]) << "torn frame";
        ASSERT_GT(frame[0], last) << "a fetched value is never older than the one before";
        last = frame[0];
    }
    writer.join();
}

TEST(YPublishedPeaks, KeepsTheLargestSinceTheLastTakeAndIgnoresBadLevels)
{
    YPublishedPeaks<2> peaks;
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // A smaller level does not lower the peak, and NaN, infinities and negative levels are
    // ignored, so 0.5 remains.
    for (float level : {0.25f, 0.5f, 0.125f, std::numeric_limits<float>::quiet_NaN(), kInfinity, -kInfinity, -1.0f})
        peaks.Raise(0, level);
    peaks.Raise(1, 0.75f);

    EXPECT_EQ(peaks.Peek(0), 0.5f);
    EXPECT_EQ(peaks.Take(0), 0.5f);
    EXPECT_EQ(peaks.Take(0), 0.0f) << "a take starts the next period";
    EXPECT_EQ(peaks.Take(1), 0.75f) << "channels are apart";
}
