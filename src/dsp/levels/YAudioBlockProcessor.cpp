/*
 * Cuts the incoming samples into overlapping blocks and hands each full one to ProcessBlock().
 * AddSamples() fills all channels in step and lets ProcessNewSamples() alter the fresh part before
 * CompleteBlock() processes the block and keeps its tail for the next. SetChannelInput() holds
 * back the earlier channels and joins that path when the last one arrives. Until PrepareBlocks()
 * has set a length, samples are dropped.
 */
#include "dsp/levels/YAudioBlockProcessor.h"

#include <algorithm>

void YAudioBlockProcessor::PrepareBlocks(int channelCount, int blockLength, int keptLength)
{
    channelCount_ = std::clamp(channelCount, 1, kMaxChannelsPerGroup);
    blockLength_ = 0;
    fill_ = 0;
    start_ = 0;
    if (blockLength < 1)
        return;

    // At least 1, so that blocks always move on: a length of 1024 with 768 kept gives 256.
    hop_ = std::clamp(blockLength - keptLength, 1, blockLength);
    // The last bits of a block's sum depend on where its samples lie within 16 bytes, as the vector kernels read
    // them. A block that moves by whole groups of four samples keeps the sums of one that stays at the start.
    constexpr int kSamplesPer16Bytes = 4;
    const bool mayMove = hop_ < blockLength && hop_ % kSamplesPer16Bytes == 0;
    // With a hop of 256 and a length of 1024, blocks start at 0, 256, 512 and 768, then at 0
    // again.
    const size_t room = mayMove ? static_cast<size_t>(kHopsOfRoom) * hop_ : 0;
    for (int channel = 0; channel < channelCount_; ++channel)
    {
        blocks_[channel].resize(blockLength + room);
        runs_[channel].reserve(kReservedRunLength);
    }
    blockLength_ = blockLength;
}

void YAudioBlockProcessor::AddSamples(std::span<const float* const> channels, int frames)
{
    if (blockLength_ == 0)
        return;

    for (int done = 0; done < frames;)
    {
        const int count = std::min(frames - done, blockLength_ - fill_);
        for (int channel = 0; channel < channelCount_; ++channel)
        {
            const std::span<float> fresh = std::span(blocks_[channel]).subspan(start_ + fill_, count);
            std::copy_n(channels[channel] + done, count, fresh.begin());
            ProcessNewSamples(channel, fresh);
        }
        done += count;
        fill_ += count;
        if (fill_ == blockLength_)
            CompleteBlock();
    }
}

void YAudioBlockProcessor::SetChannelInput(int channel, std::span<const float> samples)
{
    if (channel < 0 || channel >= channelCount_)
        return;
    if (channel < channelCount_ - 1)
    {
        runs_[channel].assign(samples.begin(), samples.end());
        return;
    }

    std::array<const float*, kMaxChannelsPerGroup> channels{};
    for (int earlier = 0; earlier < channel; ++earlier)
    {
        // A channel that was left out counts as silent.
        runs_[earlier].resize(samples.size());
        channels[earlier] = runs_[earlier].data();
    }
    channels[channel] = samples.data();
    AddSamples(channels, static_cast<int>(samples.size()));

    // Emptied runs keep their capacity, and a channel left out next time is filled with zeros, not
    // old samples.
    for (std::vector<float>& run : runs_)
        run.clear();
}

void YAudioBlockProcessor::ProcessNewSamples(int, std::span<float>)
{
}

void YAudioBlockProcessor::CompleteBlock()
{
    ProcessBlock();
    const size_t next = start_ + hop_;
    if (next + blockLength_ <= blocks_[0].size())
    {
        start_ = next;
    }
    else
    {
        for (int channel = 0; channel < channelCount_; ++channel)
        {
            const auto kept = blocks_[channel].begin() + static_cast<std::ptrdiff_t>(next);
            // The ranges may overlap; copying forwards is right because the target lies before the
            // source.
            std::copy(kept, kept + (blockLength_ - hop_), blocks_[channel].begin());
        }
        start_ = 0;
    }
    // The kept samples count as filled, so the next block needs only `hop_` new ones.
    fill_ = blockLength_ - hop_;
}
