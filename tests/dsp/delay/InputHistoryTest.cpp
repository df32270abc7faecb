#include "dsp/delay/InputHistory.h"
#include "support/Allocations.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>
#include <utility>

using namespace sound;

namespace
{
/// The last `frames` of `channel`, oldest first, in one piece.
Signal Last(const InputHistory& history, int channel, int frames)
{
    Signal last;
    for (const std::span<const float> run : history.GetLast(channel, frames))
        last.insert(last.end(), run.begin(), run.end());
    return last;
}

/// A history of 4 frames of two channels, the second the negative of the first, given 0 to 6 in blocks of 3, 1 and 3,
/// so that it holds 3 to 6 and its ring has turned.
InputHistory MakeTurnedHistory()
{
    InputHistory history;
    history.Prepare(2, 4);
    const Signal first = Ramp(7);
    const Signal second = Ramp(7, 0.0f, -1.0f);
    for (const auto& [start, frames] : {std::pair{0, 3}, std::pair{3, 1}, std::pair{4, 3}})
    {
        const std::array<const float*, 2> block{first.data() + start, second.data() + start};
        history.Record(block.data(), frames);
    }
    return history;
}

TEST(InputHistory, GivesEachChannelsLastFramesOldestFirstAcrossTheTurn)
{
    const InputHistory history = MakeTurnedHistory();
    EXPECT_EQ(history.GetKept(), 4);
    EXPECT_FALSE(history.KeepsAll());
    const std::pair<int, Signal> cases[] = {{0, {}}, {1, {6}}, {3, {4, 5, 6}}, {4, {3, 4, 5, 6}}, {9, {3, 4, 5, 6}}};
    for (const auto& [frames, expected] : cases)
    {
        EXPECT_EQ(Last(history, 0, frames), expected) << frames;
        std::array<float, 4> copied{};
        history.CopyLast(0, frames, 0, copied);
        EXPECT_EQ(Signal(copied.begin(), copied.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
    }
    EXPECT_EQ(Last(history, 1, 2), (Signal{-5, -6}));
}

TEST(InputHistory, GivesWhatItKeptInPiecesAcrossTheEndOfItsRing)
{
    // A ring of 100 samples, filled past its end: the last 70 heard are 131 to 200, some before its end, some after.
    InputHistory history;
    history.Prepare(1, 100);
    const Signal heard = Ramp(200, 1.0f);
    const float* const channel = heard.data();
    history.Record(&channel, 150);
    const float* const rest = heard.data() + 150;
    history.Record(&rest, 50);
    ASSERT_EQ(history.GetKept(), 100);

    Signal pieces;
    for (int from = 0; from < 70; from += 32)
    {
        std::array<float, 32> piece{};
        const auto length = static_cast<std::size_t>(std::min(32, 70 - from));
        history.CopyLast(0, 70, from, std::span(piece).first(length));
        pieces.insert(pieces.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(length));
    }
    EXPECT_EQ(pieces, Signal(heard.begin() + 130, heard.end()));
}

// Until the ring is full it holds all it was given, which a stage met at rest; a block longer than the ring leaves its
// end.
TEST(InputHistory, KeepsAllUntilAFrameDropsOutAndTheEndOfALongBlock)
{
    InputHistory history;
    history.Prepare(1, 4);
    const Signal ramp = Ramp(10);
    const float* const first[] = {ramp.data()};
    history.Record(first, 4);
    EXPECT_TRUE(history.KeepsAll());
    EXPECT_EQ(Last(history, 0, 4), Ramp(4));
    const float* const rest[] = {ramp.data() + 4};
    history.Record(rest, 6);
    EXPECT_FALSE(history.KeepsAll());
    EXPECT_EQ(Last(history, 0, 4), Ramp(4, 6.0f));

    history.Clear();
    EXPECT_EQ(history.GetKept(), 0);
    EXPECT_TRUE(history.KeepsAll());
    EXPECT_TRUE(Last(history, 0, 4).empty());
}

// A block written in pieces, a channel at a time, is kept as the block taken whole, also where it is longer than the
// ring.
TEST(InputHistory, KeepsABlockWrittenInPiecesAsTheWholeBlock)
{
    const Signal ramp = Ramp(11, 1.0f);
    for (const int frames : {3, 11})
    {
        InputHistory whole = MakeTurnedHistory();
        InputHistory pieces = MakeTurnedHistory();
        const float* const block[] = {ramp.data(), ramp.data()};
        whole.Record(block, frames);
        for (int channel = 0; channel < 2; ++channel)
        {
            for (int offset = 0; offset < frames; offset += 2)
                pieces.Write(channel, offset,
                             std::span(ramp).subspan(static_cast<std::size_t>(offset),
                                                     static_cast<std::size_t>(std::min(2, frames - offset))));
        }
        pieces.Advance(frames);
        for (int channel = 0; channel < 2; ++channel)
            EXPECT_EQ(Last(pieces, channel, 4), Last(whole, channel, 4)) << frames;
    }
}

// What a channel would have heard takes the place of the frames that it heard there, as far back as the history
// holds; a copy goes on as the original, without allocating where it was prepared alike.
TEST(InputHistory, TakesWhatWouldHaveBeenHeardInPlaceOfItsFramesAndGoesOnAsTheOneItCopies)
{
    InputHistory history = MakeTurnedHistory();
    ASSERT_EQ(history.GetRecorded(), 7);
    // Frames 1 to 6, of which it holds the last four, across the turn.
    history.Rewrite(0, 1, Signal{10, 11, 12, 13, 14, 15});
    history.Rewrite(1, 6, Signal{-20, -21});
    EXPECT_EQ(Last(history, 0, 4), (Signal{12, 13, 14, 15}));
    EXPECT_EQ(Last(history, 1, 4), (Signal{-3, -4, -5, -20}));

    InputHistory copy;
    copy.Prepare(2, 4);
    EXPECT_TRUE(DoesNotAllocate([&] { copy.CopyFrom(history); }));
    const Signal next{16};
    const float* const block[] = {next.data(), next.data()};
    history.Record(block, 1);
    copy.Record(block, 1);
    for (int channel = 0; channel < 2; ++channel)
        EXPECT_EQ(Last(copy, channel, 4), Last(history, channel, 4)) << channel;
}
} // namespace
