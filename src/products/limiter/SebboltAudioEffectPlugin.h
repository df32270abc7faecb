#pragma once

#include "dsp/levels/YSaturationCurve.h"
#include "plugin/core/effect/YAudioEffectPlugin.h"

#include <atomic>

/// The limiter. It has no look-ahead and no memory: every sample passes a saturation curve that never exceeds full
/// scale, and then a generator of the second to fifth harmonics.
class SebboltAudioEffectPlugin : public YAudioEffectPlugin
{
public:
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

    SebboltAudioEffectPlugin();

    void OnParameterChanged(int index) override;
    void OnParametersChanged() override;
    void SerializeCustom(YXMLArchive archive) override;
    void AfterLoad() override;
    void Process(const YBlockTime& time, const float* const* inputs, float* const* outputs, int frames) override;

    /// The saturation curve of the present mode and threshold, copied under the plug-in lock.
    YSaturationCurve GetCurve() const;

    /// The largest input sample of each block after the input gain, smoothed from block to block (linear, 0 before
    /// the first block). Written by the audio thread; any thread may read it.
    double GetInputLevel() const noexcept { return inputLevel_.load(std::memory_order_relaxed); }

private:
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
    std::atomic<double> inputLevel_ = 0.0;
};
