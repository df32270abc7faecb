#include "plugin/core/effect/YChainJoin.h"

void YChainJoin::Mix(int channelCount, float* const* outputs, int frames) noexcept
{
    std::array<const float*, kMaxChannels> old{};
    for (int channel = 0; channel < channelCount; ++channel)
        old[channel] = old_[channel].data();
    Fade(channelCount, old.data(), outputs, frames);
}

void YChainJoin::Fade(int channelCount, const float* const* oldOutputs, float* const* outputs, int frames) noexcept
{
    frames = std::clamp(hold_ + length_ - done_, 0, std::max(frames, 0));
    const double length = length_;
    const double way = 1.0 - from_;
    // The samples of the piece that hold the share, from its start.
    const int held = std::clamp(hold_ - done_, 0, frames);
    for (int channel = 0; channel < channelCount; ++channel)
    {
        const float* const old = oldOutputs[channel];
        float* const output = outputs[channel];
        for (int i = 0; i < held; ++i)
        {
            // Unheard, what the new chain started anew plays no part, whatever it holds.
            output[i] = from_ == 0.0 ? old[i] : static_cast<float>(old[i] + (output[i] - old[i]) * from_);
        }
        for (int i = held; i < frames; ++i)
        {
            const double share = from_ + way * ((done_ + i + 1 - hold_) / length);
            output[i] = static_cast<float>(old[i] + (output[i] - old[i]) * share);
        }
    }
    done_ += frames;
}
