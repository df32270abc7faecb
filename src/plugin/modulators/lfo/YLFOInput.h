#pragma once

#include "dsp/levels/BlockOperations.h"

#include <algorithm>
#include <array>
#include <span>

/// The sound that a modulator listens to in one block: one group of channels, read in pieces of a bounded length, so
/// that no work space depends on the host's block size.
class YLFOInput
{
public:
    static constexpr int kPieceLength = 256;

    using Piece = std::array<float, kPieceLength>;

    /// Takes `channelCount` channels from `firstChannel` on. Those that are missing or null are silent.
    YLFOInput(std::span<const float* const> inputs, int firstChannel, int channelCount, int frames) noexcept
        : channelCount_(std::clamp(channelCount, 1, kMaxChannelsPerGroup)), frames_(std::max(frames, 0))
    {
        for (int channel = 0; channel < channelCount_ && firstChannel + channel < std::ssize(inputs); ++channel)
            channels_[channel] = inputs[firstChannel + channel];
    }

    int GetChannelCount() const noexcept { return channelCount_; }
    int GetFrames() const noexcept { return frames_; }

    /// The samples from `start` up to the end of the block, but at most kPieceLength.
    std::span<const float> GetPiece(int channel, int start) const noexcept
    {
        static constexpr Piece kSilence{};
        const auto length = static_cast<std::size_t>(std::min(kPieceLength, frames_ - start));
        return {channels_[channel] != nullptr ? channels_[channel] + start : kSilence.data(), length};
    }

private:
    std::array<const float*, kMaxChannelsPerGroup> channels_{};
    int channelCount_;
    int frames_;
};
