#include "dsp/delay/ReplayCursor.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace
{
/// A history of one channel that holds `length` frames and has been given `given`, each frame its own place.
InputHistory MakeHistory(int length, int given)
{
    InputHistory history;
    history.Prepare(1, length);
    std::vector<float> frames(static_cast<std::size_t>(given));
    std::iota(frames.begin(), frames.end(), 0.0f);
    const float* const channels[] = {frames.data()};
    history.Record(channels, given);
    return history;
}

// A replay of the last 100 frames in stretches of at most 30, at a cost of 4 a frame, within 200 a block: each block
// takes 50 frames, the last stretch of each what the budget leaves, and the stretch read from GetBack() starts at the
// place; the second block ends the replay.
TEST(ReplayCursor, TakesStretchesWithinEachBlocksBudget)
{
    const InputHistory history = MakeHistory(256, 300);
    ReplayCursor cursor;
    cursor.Start(history.GetRecorded() - 100);
    std::vector<long long> stretches;
    for (int block = 0; block < 2; ++block)
    {
        cursor.Grant(200);
        while (cursor.GetLeft(history) > 0)
        {
            const long long frames = cursor.Next(history, 4, 30);
            if (frames == 0)
                break;
            std::array<float, 1> first{};
            history.CopyLast(0, cursor.GetBack(history), 0, first);
            EXPECT_EQ(first[0], static_cast<float>(cursor.GetPosition()));
            stretches.push_back(frames);
            cursor.Advance(frames, 4);
        }
    }
    EXPECT_EQ(stretches, (std::vector<long long>{30, 20, 30, 20}));
    EXPECT_EQ(cursor.GetLeft(history), 0);
    EXPECT_TRUE(cursor.Runs());
    cursor.Stop();
    EXPECT_FALSE(cursor.Runs());
}

// A budget smaller than a frame's cost still pays for one frame, so that a replay always moves; none once it is
// spent, nor where nothing is left.
TEST(ReplayCursor, TakesOneFrameAtLeastWhileAnyBudgetIsLeft)
{
    const InputHistory history = MakeHistory(64, 64);
    ReplayCursor cursor;
    cursor.Start(60);
    cursor.Grant(3);
    EXPECT_EQ(cursor.Next(history, 10, 100), 1);
    cursor.Advance(1, 10);
    EXPECT_EQ(cursor.Next(history, 10, 100), 0);
    cursor.Grant(1000);
    EXPECT_EQ(cursor.Next(history, 10, 100), 3);
    cursor.Advance(3, 10);
    EXPECT_EQ(cursor.Next(history, 10, 100), 0);
}

// Frames that the history has dropped since the replay began are passed over, and what is left counts from the oldest
// that it holds; whether the rest and a block's frames fit counts both at the cost given.
TEST(ReplayCursor, PassesOverWhatTheHistoryDroppedAndTellsWhetherTheRestFits)
{
    const InputHistory history = MakeHistory(50, 200);
    ReplayCursor cursor;
    cursor.Start(20);
    EXPECT_EQ(cursor.GetLeft(history), 50);
    EXPECT_EQ(cursor.GetPosition(), 150);
    EXPECT_EQ(cursor.GetBack(history), 50);
    cursor.Grant(120);
    EXPECT_TRUE(cursor.Fits(history, 10, 2));
    EXPECT_FALSE(cursor.Fits(history, 11, 2));
}
// A block's share of the work grows with its length and shrinks with the rate: 32 frames at 48 kHz last 2/3 ms, of
// which 266,666.7 units round to the nearest whole one; the least share stands where it is larger.
TEST(ReplayCursor, GivesABlockItsShareOfTheWorkAndTheLeastWhereThatIsMore)
{
    EXPECT_DOUBLE_EQ(ReplayCursor::GetBlockWork(32, 48000.0), 4e8 * 32.0 / 48000.0);
    EXPECT_DOUBLE_EQ(ReplayCursor::GetBlockWork(48000, 48000.0), ReplayCursor::kWorkPerSecond);
    struct Case
    {
        int frames;
        double rate;
        long long least;
        long long share;
    };
    const Case cases[] = {
        {32, 48000.0, 0, 266667},     {512, 44100.0, 0, 4643991}, {32, 192000.0, 0, 66667},
        {32, 192000.0, 81920, 81920}, {0, 48000.0, 0, 0},         {4096, 48000.0, 1, 34133333},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplayCursor::GetBlockShare(c.frames, c.rate, c.least), c.share) << c.frames << " at " << c.rate;
}
} // namespace
