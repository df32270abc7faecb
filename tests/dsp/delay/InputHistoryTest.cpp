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

/// Gives `history` one block of `frames` of both channels, `first` on the first and its negative on the second.
void RecordRamp(InputHistory& history, int frames, float first)
{
    const Signal one = Ramp(frames, first);
    const Signal other = Ramp(frames, -first, -1.0f);
    const std::array<const float*, 2> block{one.data(), other.data()};
    history.Record(block.data(), frames);
}

// One that shares another's frames plays on as a copy would, whatever each of the two is given after the share, as
// both go on taking their own blocks and the rings turn; a frame that either writes after the share is its own.
TEST(InputHistory, SharesWhatAnotherHoldsAndGoesOnAsACopyWithoutCopyingIt)
{
    for (const int blocks : {0, 1, 2, 5})
    {
        InputHistory original = MakeTurnedHistory();
        InputHistory copy;
        copy.Prepare(2, 4);
        copy.CopyFrom(original);
        InputHistory shared;
        shared.Prepare(2, 4);
        EXPECT_TRUE(DoesNotAllocate([&] { shared.ShareFrom(original); }));
        for (int block = 0; block < blocks; ++block)
        {
            RecordRamp(original, 1 + block % 2, 100.0f);
            RecordRamp(copy, 1 + block % 2, 10.0f * static_cast<float>(block));
            RecordRamp(shared, 1 + block % 2, 10.0f * static_cast<float>(block));
        }
        ASSERT_EQ(shared.GetKept(), copy.GetKept()) << blocks;
        EXPECT_EQ(shared.GetRecorded(), copy.GetRecorded());
        EXPECT_FALSE(shared.KeepsAll());
        // So does a copy of it, and one that shares what it shares.
        InputHistory copyOfShared;
        copyOfShared.CopyFrom(shared);
        InputHistory sharedAgain;
        sharedAgain.ShareFrom(shared);
        for (int channel = 0; channel < 2; ++channel)
        {
            EXPECT_EQ(Last(copyOfShared, channel, 4), Last(copy, channel, 4)) << blocks;
            EXPECT_EQ(Last(sharedAgain, channel, 4), Last(copy, channel, 4)) << blocks;
        }
        for (int channel = 0; channel < 2; ++channel)
        {
            for (int frames = 1; frames <= 4; ++frames)
            {
                EXPECT_EQ(Last(shared, channel, frames), Last(copy, channel, frames)) << blocks << " " << frames;
                std::array<float, 3> piece{};
                shared.CopyLast(channel, frames, 1, std::span(piece).first(static_cast<std::size_t>(frames - 1)));
                const Signal last = Last(copy, channel, frames);
                EXPECT_TRUE(std::equal(last.begin() + 1, last.end(), piece.begin())) << blocks << " " << frames;
            }
        }
        // What it shares it takes as its own once it rewrites any of it, and the other keeps its own.
        const Signal before = Last(original, 0, 4);
        shared.Rewrite(0, shared.GetRecorded() - 4, Signal{-7});
        copy.Rewrite(0, copy.GetRecorded() - 4, Signal{-7});
        EXPECT_EQ(Last(original, 0, 4), before) << blocks;
        RecordRamp(original, 3, 200.0f);
        for (int channel = 0; channel < 2; ++channel)
            EXPECT_EQ(Last(shared, channel, 4), Last(copy, channel, 4)) << blocks << " " << channel;
    }
}

// Frames that the other no longer holds as it did, since it was cleared, prepared anew or rewritten, or since it took
// blocks that this one did not, are no longer held by one that shares them either, which keeps what it was given
// itself.
TEST(InputHistory, HoldsNoFrameSharedThatTheOtherNoLongerHolds)
{
    const struct
    {
        const char* change;
        void (*apply)(InputHistory&);
    } changes[] = {
        {"cleared", [](InputHistory& history) { history.Clear(); }},
        {"prepared", [](InputHistory& history) { history.Prepare(2, 4); }},
        {"rewritten", [](InputHistory& history) { history.Rewrite(0, history.GetRecorded() - 1, Signal{9}); }},
        {"ahead", [](InputHistory& history) { RecordRamp(history, 3, 60.0f); }}};
    for (const auto& [change, apply] : changes)
    {
        InputHistory original = MakeTurnedHistory();
        InputHistory shared;
        shared.Prepare(2, 4);
        shared.ShareFrom(original);
        RecordRamp(shared, 1, 50.0f);
        RecordRamp(original, 1, 50.0f);
        ASSERT_EQ(shared.GetKept(), 4) << change;
        apply(original);
        EXPECT_EQ(shared.GetKept(), 1) << change;
        EXPECT_FALSE(shared.KeepsAll()) << change;
        EXPECT_EQ(Last(shared, 0, 4), Signal{50}) << change;
        EXPECT_EQ(Last(shared, 1, 4), Signal{-50}) << change;
    }
}
