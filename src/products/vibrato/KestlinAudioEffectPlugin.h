#pragma once

#include "dsp/delay/Vibrato.h"
#include "plugin/core/effect/YLockedByEffect.h"
#include "plugin/modulation/YBlockBuffer.h"
#include "plugin/modulation/YDelaySweep.h"
#include "plugin/modulation/YModulationPluginBase.h"

#include <optional>

struct YPhaseFade;

/// The vibrato: the LFO sweeps a delay between 20 samples and 20 + 2 * depth, and can swing the gain along with it.
class KestlinAudioEffectPlugin : public YModulationPluginBase
{
public:
    enum Parameter
    {
        kDepth,
        kRate,
        kPhaseDifference,
        kTremolo,
        kTremoloPhase,
        kInvertTremolo,
        kRealisticShapes,
        kSync,
        kParameterCount = kSync + int{YAudioPluginHostSync::kParameterCount}
    };

    KestlinAudioEffectPlugin();

    void OnParametersChanged() override;
    void CommitParameterValues() override;
    bool CopiesRunningState() const noexcept override { return true; }
    void CopyRunningState(const YAudioEffectPlugin& from) override;
    /// The tremolo's switches change nothing while the tremolo stands at 0.
    bool HearsStepOf(int index) const noexcept override;
    void RandomizeSpecialParameters() override;
    void ProcessSilence(int frames) override;
    bool IsSilent() override;

    /// The middle of the sweep.
    int GetLatency() override;
    int GetTailLength() override;

protected:
    void Prepare(int channelCount, double sampleRate) override;
    void ProcessModulated(const float* const* inputs, float* const* outputs, int frames) override;
    /// The LFO's shape, and the tremolo's made from it.
    bool TakeUpShapes() override;
    void FollowShapesOf(const YModulationPluginBase& other) override;

private:
    using Line = YAudioFilters::Vibrato<float>;

    /// The tremolo's gain over the block, at the old offsets and, where they move, at the new ones; none where it is
    /// off.
    struct Gains
    {
        std::span<const double> from;
        std::span<const double> to;
    };

    /// Plays a channel's line at its LFO's `offset` through the tremolo's `gains`, and fades between what the two ends
    /// give by `fade`. Returns the sweep as it stands after the block.
    YDelaySweep Sweep(int channel, const YPhaseFade& offset, const YPhaseFade& fade, const Gains& gains,
                      const float* input, std::span<float> output);
    /// `shift` is "Tremolo phase", by which the tremolo reads ahead of the channel's offset; the gains at the new
    /// offsets are given where `fades`.
    Gains GetTremoloGains(int frames, const YPhaseFade& offset, const YPhaseFade& shift, YBlockRamp depth, bool fades);

    /// Once a run, after the LFO's shape and before the tremolo reads `heardTremolo_`: takes up a new shape for it, and
    /// answers whether it joins one. The tremolo reads the LFO's shape, or its running sum while "Simulate realistic
    /// shapes" is on, and crossfades into a new one as the sweep does.
    bool FollowTremoloShape();

    std::array<YParameterDescription, kParameterCount> parameters_;

    int maximumDepth_ = 0; ///< samples
    YDelaySweep sweep_;
    std::array<Line, kMaxChannels> lines_;
    YBlockBuffer<double> lfo_;
    YBlockBuffer<double> lfoTo_; ///< the same at the offset to which a moving phase difference goes
    YBlockBuffer<double> tremoloGains_;
    YBlockBuffer<double> toTremoloGains_;

    /// What the tremolo's shape was made from.
    struct TremoloSource
    {
        unsigned revision = 0; ///< of the LFO's table
        bool integrated = false;

        bool operator==(const TremoloSource&) const noexcept = default;
    };

    YLockedByEffect<YSignalGenerator> tremoloShape_{*this};
    std::optional<TremoloSource> tremoloSource_; ///< none before the first block since Prepare()
    YShapeJoin heardTremolo_{tremoloShape_};
};
