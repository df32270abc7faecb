#pragma once

#include "dsp/levels/YSaturationCurve.h"
#include "plugin/core/effect/YAudioEffectPlugin.h"

/// The limiter. It has no look-ahead and no memory: every sample passes a saturation curve that never exceeds full
/// scale, and then a generator of the second to fifth harmonics.
class SebboltAudioEffectPlugin : public YAudioEffectPlugin
{
public:
    SebboltAudioEffectPlugin();

    void OnParameterChanged(int index) override;
    void OnParametersChanged() override;
    void SerializeCustom(YXMLArchive archive) override;
    void AfterLoad() override;
    void Process(const YBlockTime& time, const float* const* inputs, float* const* outputs, int frames) override;

private:
    enum Parameter
    {
        kGain,
        kOutputGain,
        kDryWet,
        kThreshold,
        kEvenHarmonics,
        kMode,
        kHarmonics,
        kHarmonicsGain,
        kSecondHarmonic,
        kThirdHarmonic,
        kFourthHarmonic,
        kFifthHarmonic,
        kParameterCount
    };

    void DescribeSaturation();
    void DescribeHarmonics();
    bool IsSaturating() const noexcept;
    void UpdateSaturationEnabling();
    void Saturate(const float* const* inputs, float* const* outputs, int frames, const YBlockRamp& mix);
    void AddHarmonics(float* const* channels, int frames, double mix) const;

    std::array<YParameterDescription, kParameterCount> parameters_;
    bool harmonicsOn_ = false;
    YSaturationCurve curve_;
    double inputGain_ = 1.0;
};
