#include "plugin/core/effect/YChainJoin.h"

void YChainJoin::Mix(int channelCount, float* const* outputs, int frames) noexcept
{
    const double length = length_;
    for (int channel = 0; channel < channelCount; ++channel)
    {
        const float* const old = old_[channel].data();
        float* const output = outputs[channel];
        for (int i = 0; i < frames; ++i)
        {
            const double share = (done_ + i + 1) / length;
            output[i] = static_cast<float>(old[i] + (output[i] - old[i]) * share);
        }
    }
    done_ += frames;
}
