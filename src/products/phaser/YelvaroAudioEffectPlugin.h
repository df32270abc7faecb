#pragma once

#include "plugin/core/parameters/YPhaseFade.h"
#include "plugin/modulation/YBlockBuffer.h"
#include "plugin/modulation/YModulationPluginBase.h"
#include "plugin/modulation/YWetSaturator.h"
#include "products/phaser/AllPassChainPair.h"
#include "products/phaser/HeardChainOutput.h"
#include "products/phaser/SweepEnds.h"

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
    /// Where `retuned`, a chain that grows replays what it heard at the corners that RetuneHeard() wrote, and where
    /// `remapped` too, every other chain takes up what it would hold had it heard them.
    void TakeStageCount(bool retuned = false, bool remapped = false) noexcept;
    /// Writes the corners at which each pair of channels whose chain is to grow would have heard the frames it kept
    /// under the settings as they stand, which are taken at once.
    void RetuneHeard() noexcept;
    /// Writes the same for every pair of channels from the corners that it kept, heard through `heardMode` between
    /// `heardEnds`: each at the share of the swing that it stood for, mapped by the shape mode between the ends as
    /// they stand.
    void RemapHeard(ShapeMode heardMode, const SweepEnds::Corners& heardEnds) noexcept;

    /// Writes the outputs of the first `laneCount` lanes from the saturated wet signal.
    void MixSaturated(const AllPassChainLane (&lanes)[2], int laneCount, const YBlockRamp& mix,
                      std::span<const AllPassChainPair::Frame> phased) const noexcept;

    /// Each channel's stages' frequency over the block, as a share of half the sample rate, at the offset that it
    /// fades from and at the one that it fades to.
    void RenderCorners(int frames);
    /// Fills `corners` with the stages' frequency over as many frames before the block, at `offset` cycles, between
    /// ends that hold at `logFrom` and `logTo` (log10 Hz).
    void RenderHeardCorners(double offset, double logFrom, double logTo, std::span<float> corners) const noexcept;
    /// Runs a pair of channels, `channels`, one of whose offsets moves, into the wet signal: from the chain at the
    /// old offsets, which `lanes` give, into the chain at the new ones, which `movedLanes` give (YPhaseFade).
    void FadeOffsets(int pair, std::array<int, 2> channels, const AllPassChainLane (&lanes)[2],
                     const AllPassChainLane (&movedLanes)[2], double feedbackFrom, double feedbackTo,
                     const YPhaseFade& fade, std::span<AllPassChainPair::Frame> phased);
    /// Maps the LFO's values to the stages' frequency between ends that hold at `logFrom` and `logTo` (log10 Hz).
    void MapHeld(double logFrom, double logTo, std::span<float> values) const noexcept;
    /// The most stages that the chains run in this block.
    int GetLongestChain() const noexcept;

    std::array<YParameterDescription, kParameterCount> parameters_;
    YWetSaturator saturator_;
    // Over the block under way
    YParameterDescription::Real::RampEnds difference_; ///< of the phase difference, in cycles
    /// Over how many frames before the block under way the phase difference and the sweep's ends held still.
    std::size_t steadyCornersFrames_ = 0;
    YBlockRamp minFrequency_; ///< the sweep's ends as set, in log10 Hz
    YBlockRamp maxFrequency_;
    SweepEnds ends_;                           ///< as heard
    ShapeMode mappedMode_ = ShapeMode::Linear; ///< at the last CommitParameterValues()
    std::array<AllPassChainPair, kMaxChannels / 2> chains_;
    std::array<HeardChainOutput, kMaxChannels / 2> heard_; ///< what each chain gave lately

    std::array<YPhaseFade, kMaxChannels> offsets_; ///< of each channel's LFO, over the block under way
    /// A pair's chain as it stood where its offsets began to move, which plays on at the old ones while the fade runs.
    struct OldOffsets
    {
        AllPassChainPair chain;
        bool underWay = false;
    };
    std::array<OldOffsets, kMaxChannels / 2> oldOffsets_;

    std::array<YBlockBuffer<float>, kMaxChannels> cornerBuffers_;
    std::array<std::span<float>, kMaxChannels> corners_; ///< of each channel, over the block under way
    std::array<YBlockBuffer<float>, kMaxChannels> toCornerBuffers_;
    std::array<std::span<float>, kMaxChannels> toCorners_; ///< at the offset that a moving one goes to; else corners_
    /// What each channel's stages' memory is scaled by over the block under way, at the offset that it fades from and
    /// at the one that it fades to, where the sweep's ends move (SweepEnds::Map()); null where they hold.
    std::array<YBlockBuffer<float>, 2 * kMaxChannels> scaleBuffers_;
    std::array<const float*, kMaxChannels> scales_{};
    std::array<const float*, kMaxChannels> toScales_{};
    YBlockBuffer<AllPassChainPair::Frame> phased_;
    YBlockBuffer<AllPassChainPair::Frame> leaving_; ///< the chain of the stages that a new count replaces
};
