#pragma once

#include "plugin/modulation/YBlockBuffer.h"
#include "plugin/modulation/YModulationPluginBase.h"
#include "plugin/modulation/YWetSaturator.h"
#include "products/phaser/AllPassChainPair.h"

/// The phaser: mixes the signal with a copy that has been through up to 100 all-pass stages, which the LFO sweeps.
class YelvaroAudioEffectPlugin : public YModulationPluginBase
{
public:
    enum Parameter
    {
        kDryWet,
        kMinFrequency,
        kMaxFrequency,
        kRate,
        kFeedback,
        kStageCount,
        kPhaseDifference,
        kSaturation,
        kShapeMode,
        kInvertFeedback,
        kSync,
        kParameterCount = kSync + int{YAudioPluginHostSync::kParameterCount}
    };

    YelvaroAudioEffectPlugin();

    void OnParametersChanged() override;
    /// A stored state's count of stages is heard at once; any other new count fades in over the block.
    void AfterLoad() override;
    /// Takes a new count of stages at once too, as every other setting: where the settings of a block are faded into
    /// from the old ones, a fade of the stages within it would only come later.
    void CommitParameterValues() override;
    void ProcessSilence(int frames) override;
    int GetTailLength() override;
    bool CopiesRunningState() const noexcept override { return true; }
    void CopyRunningState(const YAudioEffectPlugin& from) override;

protected:
    void Prepare(int channelCount, double sampleRate) override;
    void ProcessModulated(const float* const* inputs, float* const* outputs, int frames) override;

private:
    void DescribeSweepParameters();
    void DescribeChainParameters();
    void ResetChains() noexcept;
    void TakeStageCount() noexcept;

    /// Writes the outputs of the first `laneCount` lanes from the saturated wet signal.
    void MixSaturated(const AllPassChainLane (&lanes)[2], int laneCount, const YBlockRamp& mix,
                      std::span<const AllPassChainPair::Frame> phased) const noexcept;

    /// The stages' frequency over the block, as a share of half the sample rate.
    const float* RenderCorners(int channel, int frames);
    /// Maps the LFO's values to the stages' frequency while the sweep's ends glide.
    void MapGliding(std::span<float> values, double perHertz) const noexcept;

    std::array<YParameterDescription, kParameterCount> parameters_;
    YWetSaturator saturator_;
    // Over the block under way
    YParameterDescription::Real::RampEnds difference_; ///< of the phase difference, in cycles
    YBlockRamp minFrequency_;                          ///< the sweep's ends, in log10 Hz
    YBlockRamp maxFrequency_;
    std::array<AllPassChainPair, kMaxChannels / 2> chains_;

    std::array<YBlockBuffer<float>, 2> corners_; ///< of the even and the odd channel of a pair
    YBlockBuffer<AllPassChainPair::Frame> phased_;
    YBlockBuffer<AllPassChainPair::Frame> leaving_; ///< the chain of the stages that a new count replaces
};
