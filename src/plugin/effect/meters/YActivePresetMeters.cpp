#include "plugin/effect/meters/YActivePresetMeters.h"

#include "dsp/primitives/FloatArrays.h"
#include "plugin/core/effect/YRampSet.h"
#include "plugin/core/processing/ChannelTable.h"
#include "plugin/effect/meters/YLevelDisplay.h"

#include <algorithm>

void YActivePresetMeters::SetDisplay(Meter meter, YLevelDisplay* display)
{
    displays_[meter] = display;
    if (display != nullptr)
        display->SetFormat(barCount_, sampleRate_);
}

void YActivePresetMeters::SetFormat(int channelCount, double sampleRate)
{
    barCount_ = std::min(channelCount, kMaxChannelsPerGroup);
    sampleRate_ = sampleRate;
    for (YLevelDisplay* const display : displays_)
    {
        if (display != nullptr)
            display->SetFormat(barCount_, sampleRate_);
    }
}

void YActivePresetMeters::ShowInputs(const float* const* inputs, int channelCount, int frames,
                                     bool sideChainInUse) const
{
    for (int channel = 0; channel < std::min(channelCount, barCount_); ++channel)
    {
        const auto peak = [&](int group) { return MaxAbs(inputs[ChannelSlot(group, channel)], frames); };
        if (YLevelDisplay* const display = displays_[kInput])
            display->ShowLevel(channel, peak(0), frames);
        if (YLevelDisplay* const display = displays_[kSideChain])
            display->ShowLevel(channel, sideChainInUse ? peak(1) : 0.0f, frames);
    }
}

void YActivePresetMeters::ShowOutputs(const float* const* outputs, int channelCount, int frames,
                                      const YRampSet& rampSet) const
{
    for (int channel = 0; channel < std::min(channelCount, barCount_); ++channel)
    {
        if (YLevelDisplay* const display = displays_[kOutput])
            display->ShowBuffer(channel, std::span(outputs[channel], frames));
        if (YLevelDisplay* const display = displays_[kChannelValues])
            display->ShowLevel(channel, rampSet.factors[channel], frames);
    }
}

void YActivePresetMeters::EndBlock(YRampSet& rampSet) const
{
    for (YLevelDisplay* const display : displays_)
    {
        if (display != nullptr)
        {
            display->Refresh();
            rampSet.ResetFactors();
        }
    }
}
