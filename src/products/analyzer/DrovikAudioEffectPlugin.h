/*
 * Declares an effect that feeds the passing audio to two consumers: an analyzer that lives as long
 * as the effect, and the measurements of its base class, which run on demand. GetAnalyzer() hands
 * the editor the same object that the processing fills.
 */
#pragma once

#include "plugin/analyzer/YSpectralAnalyzerAdvanced.h"
#include "plugin/core/effect/YLockedByEffect.h"
#include "plugin/core/effect/YMeasuringEffectT.h"
#include "products/analyzer/DrovikMeters.h"

/// The spectrum analyzer. It leaves the audio as it is, and measures the levels while its editor's meters look.
class DrovikAudioEffectPlugin : public YMeasuringEffectT<DrovikMeters>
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
    // The values index parameters_, and kParameterCount sizes it, so a new parameter goes before
    // that last one.
    enum Parameter
    {
        kBasicSettings,
        kAverageLength,
        kSmoothness,
        kParameterCount
    };

    std::array<YParameterDescription, kParameterCount> parameters_;
    YLockedByEffect<YSpectralAnalyzerAdvanced> analyzer_{*this, kPointCount};
};
