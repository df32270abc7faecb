#pragma once

#include "HostedTone.h"
#include "host/hosting/HostedPlugin.h"
#include "products/bandpass/CutStage.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace tone
{
/// How long a sound must keep within a survey's bound of an instance that held its setting from the start to have
/// joined it, in samples, and at least the last block: more than two cycles of a 100 Hz tone.
constexpr int kJoinedFrames = 1024;

constexpr int JoinedFrames(int blockSize) noexcept
{
    return std::max(kJoinedFrames, blockSize);
}

/// The most that a survey listens for past the block of a move until it has joined, in samples at `sampleRate`: the
/// longest warm-up and fade of a stage that a move brings in, a band-pass filter's new slope, and the join heard after
/// them. What has not joined by then never does, as where a move leaves an LFO at another phase.
constexpr int LongestJoinFrames(double sampleRate) noexcept
{
    return static_cast<int>((CutStage::kLongestWarmUp + CutStage::kSlopeFade) * sampleRate) + kJoinedFrames;
}

/// The same in whole blocks, with one more for the last block's join to be heard.
constexpr int LongestJoinBlocks(double sampleRate, int blockSize) noexcept
{
    return 1 + (LongestJoinFrames(sampleRate) + blockSize - 1) / blockSize;
}

/// The whole blocks of `blockSize` that a survey plays to let a product settle over `frames` samples before a move: as
/// many as fit in them, and never fewer than `least`, so that at a block longer than the settling the move still comes
/// after whole blocks played, and what is heard just before it was played.
constexpr int SettlingBlocks(int frames, int blockSize, int least) noexcept
{
    return std::max(least, frames / blockSize);
}

/// A setting that a host makes between two blocks, before the `block`-th, counted from 0, in the host's 0..1.
struct Edit
{
    int block = 0;
    int id = -1;
    double value = 0.0;
    /// Made as a VST 3 host's automation makes it: a point at the first sample of that block, passed with the block.
    bool asPoint = false;
};

/// One started instance of a product under a tone, played on block by block only as far as a survey asks, so that a
/// survey can listen to a move until it has joined an instance that held the new setting from the start, and stop
/// there. Everything played is kept, from the first block on.
class TonePlayer
{
public:
    /// `tone` holds every channel's input and outlives the player; `edits` are made at the edges of their blocks, and
    /// `eachBlock` is passed on with every block.
    TonePlayer(std::unique_ptr<host::HostedPlugin> hosted, const host::Channels& tone, int blockSize,
               std::vector<Edit> edits = {}, std::vector<host::MidiMessage> eachBlock = {});

    /// Plays on until `blocks` blocks have been played in all; throws std::length_error past the end of the tone.
    void PlayUntil(int blocks);

    /// Has the host make a setting at the edge of a block not played yet; throws std::logic_error for one played.
    void Set(const Edit& edit);

    /// The instance, between two blocks: what is done to it comes at the edge of the next block.
    host::HostedPlugin& GetHosted() noexcept { return *hosted_; }

    /// The first block from `earliest` on by whose end it has joined `other`, and at most `latest`.
    int PlayUntilJoined(TonePlayer& other, int earliest, int latest, double within);

    int GetBlocks() const noexcept { return blocks_; }
    int GetBlockSize() const noexcept { return blockSize_; }

    /// What it played from the sample `first` up to the sample `last`, measured; it plays on as far as that first.
    /// Throws std::out_of_range for a `first` before the first sample or past `last`.
    Heard Take(int first, int last);

    /// Whether its last `frames` samples before the end of the block before `end` lie within `within` of `other`'s
    /// on every channel; both play on to `end` first.
    bool Joins(TonePlayer& other, int end, int frames, double within);

private:
    std::unique_ptr<host::HostedPlugin> hosted_;
    const host::Channels& tone_;
    int blockSize_;
    std::vector<Edit> edits_;
    std::vector<host::MidiMessage> eachBlock_;
    host::Channels played_;
    int blocks_ = 0;
};
} // namespace tone
