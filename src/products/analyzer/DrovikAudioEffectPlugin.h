#pragma once

#include "plugin/analyzer/YSpectralAnalyzerAdvanced.h"
#include "plugin/core/effect/YAudioEffectPlugin.h"

/// The spectrum analyzer. It leaves the audio as it is.
class DrovikAudioEffectPlugin : public YAudioEffectPlugin
{
public:
    static constexpr int kPointCount = 4096;

    DrovikAudioEffectPlugin();

    YSpectralAnalyzerAdvanced& GetAnalyzer() noexcept { return analyzer_; }

    void OnParametersChanged() override;
    void SerializeCustom(YXMLArchive archive) override;
    void Process(const YBlockTime& time, const float* const* inputs, float* const* outputs, int frames) override;
    void ProcessSilence(int frames) override;

protected:
    void Prepare(int channelCount, double sampleRate) override;

private:
    enum Parameter
    {
        kBasicSettings,
        kAverageLength,
        kSmoothness,
        kParameterCount
    };

    std::array<YParameterDescription, kParameterCount> parameters_;
    YSpectralAnalyzerAdvanced analyzer_{kPointCount};
};
