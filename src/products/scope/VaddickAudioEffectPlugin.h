#pragma once

#include "plugin/core/effect/YMeasuringEffectT.h"
#include "products/scope/ScopeMeasurements.h"

/// The stereo scope. It shows the stereo image of its input, and can play one channel, the mid or the side alone.
class VaddickAudioEffectPlugin : public YMeasuringEffectT<ScopeMeasurements>
{
public:
    VaddickAudioEffectPlugin();

    void Process(const YBlockTime& time, const float* const* inputs, float* const* outputs, int frames) override;
    void ProcessSilence(int frames) override;

    /// What it plays follows from its input and its settings alone; the meters are no part of it.
    bool CopiesRunningState() const noexcept override { return true; }

private:
    enum Parameter
    {
        kMode,
        kOutputGain,
        kParameterCount
    };

    void ApplyPlaybackMode(std::span<float> left, std::span<float> right) const noexcept;

    std::array<YParameterDescription, kParameterCount> parameters_;
};
