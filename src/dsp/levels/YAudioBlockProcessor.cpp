#include "dsp/levels/YAudioBlockProcessor.h"

#include <algorithm>

void YAudioBlockProcessor::PrepareBlocks(int channelCount, int blockLength, int keptLength)
{
    channelCount_ = std::clamp(channelCount, 1, kMaxChannelsPerGroup);
    blockLength_ = 0;
    fill_ = 0;
    if (blockLength < 1)
        return;

    for (int channel = 0; channel < channelCount_; ++channel)
    {
        blocks_[channel].resize(blockLength);
        runs_[channel].reserve(kReservedRunLength);
    }
    blockLength_ = blockLength;
    hop_ = std::clamp(blockLength - keptLength, 1, blockLength);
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
            const std::span<float> fresh = std::span(blocks_[channel]).subspan(fill_, count);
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

    for (std::vector<float>& run : runs_)
        run.clear();
}

void YAudioBlockProcessor::ProcessNewSamples(int, std::span<float>)
{
}

void YAudioBlockProcessor::CompleteBlock()
{
    ProcessBlock();
    for (int channel = 0; channel < channelCount_; ++channel)
        std::shift_left(blocks_[channel].begin(), blocks_[channel].end(), hop_);
    fill_ = blockLength_ - hop_;
}
