#pragma once

#include "dsp/levels/YMovingAverage.h"
#include "dsp/levels/follower/YAttackReleaseSettings.h"
#include "dsp/levels/follower/YFollowerCurve.h"

#include <span>

/// What a level follower remembers of one signal. Levels are linear amplitudes.
struct YFollowerState
{
    double heldPower = 0.0;    ///< after averaging and peak hold
    double level = 0.0;        ///< after attack and release: the last output
    double blockMaximum = 0.0; ///< the largest output of the last block
    double releaseCoefficient = 0.0;
    double releaseTime = 0.0; ///< samples; moved by the automatic release-time modes
    int samplesSinceReleaseUpdate = 0;
    YMovingAverage average;
};

/// The level follower of the modulators: averages a signal's power, holds its peaks, and lets a level follow
/// the root of that with an attack and a release. It has no lock: its owner keeps Setup() and Process() apart.
class YAttackReleaseProcessor
{
public:
    using Mode = YAttackReleaseMode;

    YAttackReleaseProcessor();

    /// Names the curves of the custom modes, which must outlive the processor. Without one the speed factor is 1.
    void SetCustomCurves(YFollowerCurve* attack, YFollowerCurve* release) noexcept;

    /// Derives the coefficients, and builds the curves of the custom modes in use. Bind() each state afterwards.
    void Setup(const YAttackReleaseSettings& settings);

    /// Fits a state to the settings and keeps its level. Allocates only for a longer RMS window than before.
    void Bind(YFollowerState& state) const;

    /// Lets a state start from silence, and binds it.
    void Reset(YFollowerState& state) const;

    /// Replaces squared samples by the level.
    void Process(YFollowerState& state, std::span<float> samples) const noexcept;

private:
    /// What the modes other than Manual derive the release time from. Times are in samples.
    struct ReleaseTiming
    {
        double atThreshold = 0.0;
        double atFullLevel = 0.0;
        double threshold = 0.0;
        double headroom = 1.0; ///< from the threshold to a level of 1
        double changePerUpdate = 0.0;
        double shortest = 0.0;
    };

    void AverageAndHold(YFollowerState& state, std::span<float> powers) const noexcept;
    double Attack(double level, double target) const noexcept;
    double Release(double level, double target, double coefficient) const noexcept;
    double ComputeReleaseTime(const YFollowerState& state) const noexcept;

    YAttackReleaseSettings settings_;
    double averageLength_ = 0.0; ///< samples
    double averageCoefficient_ = 0.0;
    double holdCoefficient_ = 0.0;
    double attackCoefficient_ = 0.0;
    ReleaseTiming timing_;
    YFollowerCurve* attackCurve_ = nullptr;
    YFollowerCurve* releaseCurve_ = nullptr;
};
