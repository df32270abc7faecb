#pragma once

#include "plugin/core/effect/YAudioEffectPlugin.h"
#include "products/noise/NoiseSources.h"

/// The noise generator: white or pink noise, random clicks or random stairs, different in every channel.
class FelzarinAudioEffectPlugin : public YAudioEffectPlugin
{
public:
    enum Parameter
    {
        kDry,
        kWet,
        kMode,
        kProbability,
        kParameterCount
    };

    FelzarinAudioEffectPlugin();

    void OnParametersChanged() override;
    bool CopiesRunningState() const noexcept override { return true; }
    void CopyRunningState(const YAudioEffectPlugin& from) override;
    void Process(const YBlockTime& time, const float* const* inputs, float* const* outputs, int frames) override;
    /// The noise plays on whatever the input, so that a host that stops a plug-in after its tail keeps this one.
    int GetTailLength() override { return kEndlessTail; }

protected:
    void Prepare(int channelCount, double sampleRate) override;

private:
    enum class Mode
    {
        White,
        Pink,
        Clicks,
        Stairs
    };

    /// Writes the signal of `mode` into every channel's `frames` samples.
    void Generate(Mode mode, float* const* outputs, int frames) noexcept;

    std::array<YParameterDescription, kParameterCount> parameters_;
    WhiteNoise noise_;
    std::array<PinkingFilter, kMaxChannels> pinkingFilters_;
    std::array<float, kMaxChannels> stairLevels_{};
};
