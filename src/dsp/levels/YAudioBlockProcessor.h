#pragma once

#include "dsp/levels/BlockOperations.h"

#include <array>
#include <span>
#include <vector>

/// Collects the samples of up to eight channels into overlapping blocks of a fixed length.
/// It has no lock: its owner keeps feeding and preparing apart.
class YAudioBlockProcessor
{
public:
    /// SetChannelInput() allocates only for a longer run than this or than any before.
    static constexpr int kReservedRunLength = 8192;

    virtual ~YAudioBlockProcessor() = default;

    /// Takes `frames` samples of each channel and processes every block that they complete.
    void AddSamples(std::span<const float* const> channels, int frames);

    /// The same, one channel at a time: give every channel in order, with runs of one length.
    void SetChannelInput(int channel, std::span<const float> samples);

    int GetChannelCount() const noexcept { return channelCount_; }
    int GetBlockLength() const noexcept { return blockLength_; }
    int GetHop() const noexcept { return hop_; }

protected:
    /// Starts a first block. Each later one repeats `keptLength` samples of the one before. Allocates.
    void PrepareBlocks(int channelCount, int blockLength, int keptLength);

    /// May change the samples of one channel in place as they enter a block. Sees every sample once, in order.
    virtual void ProcessNewSamples(int channel, std::span<float> samples);

    /// Called for each complete block, which GetBlock() gives.
    virtual void ProcessBlock() = 0;

    std::span<const float> GetBlock(int channel) const noexcept
    {
        return std::span(blocks_[channel]).subspan(start_, blockLength_);
    }

private:
    /// Hops that the blocks may move forward in their storage before the kept samples move back to its start.
    static constexpr int kHopsOfRoom = 3;

    void CompleteBlock();

    /// The current block of each channel starts at `start_`. Blocks move on in the storage and the kept samples are
    /// moved only when the room after them runs out, which saves copying most of each block at every hop.
    std::array<std::vector<float>, kMaxChannelsPerGroup> blocks_;
    std::array<std::vector<float>, kMaxChannelsPerGroup> runs_; ///< what waits for the last channel
    int channelCount_ = 1;
    int blockLength_ = 0;
    int hop_ = 0;
    int fill_ = 0;
    size_t start_ = 0;
};
