#pragma once

#include "dsp/delay/Delay.h"
#include "plugin/core/effect/YAudioEffectPlugin.h"

#include <array>

/// The smallest effect with a parameter of every kind: it scales its input and delays it by its latency.
class GainEffect : public YAudioEffectPlugin
{
public:
    enum Parameter
    {
        kGain,    ///< "Gain": linear, 0 to 2, at first 1; interpolated
        kLatency, ///< "Latency": 0 to 100 samples, at first 0
        kSource,  ///< "Source": "Input", "Side chain" or "Silence"
        kInvert,  ///< "Invert": off at first
        kParameterCount
    };

    static constexpr int kMaxLatency = 100;

    GainEffect();

    void Process(const YBlockTime& time, const float* const* inputs, float* const* outputs, int frames) override;
    void OnParametersChanged() override;
    int GetLatency() override { return parameters[kLatency].GetInteger(); }
    int GetTailLength() override { return tailLength; }

    std::array<YParameterDescription, kParameterCount> parameters;
    int tailLength = 0;
    /// Prepare() then runs out of memory, as an effect does whose buffers for the longest block do not fit.
    bool failingPreparation = false;

private:
    void Prepare(int channelCount, double sampleRate) override;

    std::array<YAudioFilters::Delay<float>, kMaxChannels> delays_;
};
