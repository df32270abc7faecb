#pragma once

#include "plugin/modulation/YBlockBuffer.h"
#include "plugin/modulation/YDelaySweep.h"
#include "plugin/modulation/YModulationPluginBase.h"
#include "products/flanger/FlangerChannel.h"

/// The flanger: mixes the signal with a band-limited copy whose delay the LFO sweeps. The tape modes and sinc reads
/// delay the dry signal too; that is part of the sound and is not reported as latency.
class SperrowAudioEffectPlugin : public YModulationPluginBase
{
public:
    SperrowAudioEffectPlugin();

    void OnParametersChanged() override;
    void SerializeCustom(YXMLArchive archive) override;
    bool IsSilent() override;
    int GetTailLength() override { return kEndlessTail; }

protected:
    void Prepare(int channelCount, double sampleRate) override;
    void ProcessModulated(const float* const* inputs, float* const* outputs, int frames) override;

private:
    enum Parameter
    {
        kMode,
        kDepth,
        kRange,
        kRate,
        kFeedback,
        kPhaseDifference,
        kDelay,
        kMinFrequency,
        kMaxFrequency,
        kJet,
        kJetPhase,
        kSaturation,
        kSync,
        kParameterCount = kSync + int{YAudioPluginHostSync::kParameterCount}
    };

    struct Ramps
    {
        YBlockRamp depth;
        YBlockRamp feedback;
        YBlockRamp jet;
        YBlockRamp jetPhase;
    };

    void DescribeSweepParameters();
    void DescribeWetPathParameters();
    void DescribeJetParameters();

    std::span<FlangerChannel> GetChannels() noexcept { return std::span(channels_).first(GetChannelCount()); }
    void ConfigureChannels();

    /// Returns the sweep as it stands after the block.
    YDelaySweep ProcessChannel(int index, const Ramps& ramps, const float* input, float* output, int frames);

    std::array<YParameterDescription, kParameterCount> parameters_;
    FlangerSettings settings_;
    YDelaySweep sweep_;
    std::array<FlangerChannel, kMaxChannels> channels_;
    YBlockBuffer<double> lfo_;
};
