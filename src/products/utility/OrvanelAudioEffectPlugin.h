#pragma once

#include "dsp/delay/Delay.h"
#include "plugin/core/effect/YAudioEffectPlugin.h"
#include "products/utility/ExpressionStage.h"
#include "products/utility/UtilityStages.h"

/// The utility: a fixed chain of small stages. In order: placement, volume and panorama, gain, DC blocker,
/// inversion, swap, delay, RMS, envelope, maths, a formula, and a mid/side coder.
class OrvanelAudioEffectPlugin : public YAudioEffectPlugin
{
public:
    enum Parameter
    {
        kBasic,
        kVolume,
        kGain,
        kPanorama,
        kPanoramaLeft,
        kPanoramaRight,
        kInvertLeft,
        kInvertRight,
        kSwap,
        kDcBlocker,
        kDcQuality,
        kDcAttenuation,
        kDelay,
        kDelaySamples,
        kDelayTime,
        kRms,
        kRmsLength,
        kRmsHold,
        kEnvelope,
        kAttack,
        kRelease,
        kMath,
        kAdd,
        kExponential,
        kLogarithm,
        kBase,
        kExpression,
        kFormula,
        kFormulaParameter1,
        kFormulaParameter2,
        kCoder,
        kCoderMode,
        kParameterCount
    };

    OrvanelAudioEffectPlugin();

    void OnParametersChanged() override;
    void Process(const YBlockTime& time, const float* const* inputs, float* const* outputs, int frames) override;
    int GetTailLength() override;

protected:
    void Prepare(int channelCount, double sampleRate) override;

private:
    struct Channel
    {
        DCBlockerState dcBlocker;
        YAudioFilters::Delay<float> delay;
        double meanSquare = 0.0;
        double envelope = 0.0;
    };

    void DescribeLevels();
    void DescribeChannelSwitches();
    void DescribeDcBlocker();
    void DescribeDelay();
    void DescribeRms();
    void DescribeEnvelope();
    void DescribeMath();
    void DescribeExpression();
    void DescribeCoder();

    bool IsOn(Parameter parameter) const noexcept { return parameters_[parameter].IsOn(); }
    bool RunsExpression() const noexcept { return IsOn(kExpression) && expression_.HasFormula(); }
    void ApplyLevels(const float* const* inputs, float* const* outputs, int frames);
    void ApplyChannelSwitches(float* const* channels, int frames) const;
    void ApplyPanels(float* const* channels, int frames);

    /// The stages that keep a memory of their input, each either running or switched off.
    struct Running
    {
        bool dcBlocker = false;
        bool delay = false;
        bool rms = false;
        bool envelope = false;
    };

    /// The state of every switch and the item of every choice, by parameter, and last whether the formula runs.
    using ChainShape = std::array<int, kParameterCount + 1>;

    /// Where a block changes the chain, it plays the new settings:
    /// - A stage that was switched off starts again from rest, as in a fresh instance: what it kept from before came
    ///   from other settings, and a level or a delay held since then would be heard as what the new settings make.
    /// - A block whose chain takes another shape takes the settings that ramp, the levels, the panorama and the amounts
    ///   of Math, at once as well. Otherwise an old Gain, or an amount of Math, that a stage switched off had hidden
    ///   would glide out into the open chain.
    void StartChangedChain() noexcept;
    ChainShape GetChainShape() const noexcept;

    std::array<YParameterDescription, kParameterCount> parameters_;
    std::array<bool, kParameterCount> panelSwitches_{}; ///< by the index of the panel's record

    // What follows from the parameters
    bool delaying_ = false;
    double rmsLength_ = 0.0;
    double rmsHold_ = 0.0;
    double attack_ = 0.0;
    double release_ = 0.0;

    std::array<Channel, kMaxChannels> channels_;
    Running running_;    ///< in the last block
    ChainShape shape_{}; ///< in the last block
    ExpressionStage expression_;
};
