/*
 * Turns a block of squared samples into a smoothed level, in place. Process() averages the powers
 * and holds their peaks, takes the roots, and then moves the level sample by sample through
 * Attack() or Release(). Outside Manual mode it also derives a new release coefficient from the
 * level every 16 samples. Setup() turns seconds into coefficients that all signals share, while a
 * YFollowerState carries the memory of one signal. Bind() has to follow Setup(), because the
 * window length and the manual release coefficient live in the state.
 */
#include "dsp/levels/follower/YAttackReleaseProcessor.h"

#include "dsp/levels/follower/FollowerSteps.h"
#include "dsp/primitives/DenormalGuard.h"
#include "dsp/primitives/VecMath.h"

#include <algorithm>
#include <cmath>

using namespace FollowerSteps;

namespace
{
constexpr int kSamplesPerReleaseUpdate = 16;
constexpr double kShortestAdaptiveRelease = 0.001; ///< seconds
constexpr double kShortestLinearRelease = 0.0001;  ///< seconds
constexpr double kLeastHeadroom = 1e-15;

bool IsCustom(YAttackReleaseMode mode) noexcept
{
    return mode == YAttackReleaseMode::Custom || mode == YAttackReleaseMode::CustomLogarithmic;
}

// GetSpeed() gives the root of the factor, hence the square. With a coefficient of 0.99 and a
// speed of 2, the step grows from 1% to 4% of the distance.
double StepCustom(YAttackReleaseMode mode, YFollowerCurve* curve, double level, double target,
                  double coefficient) noexcept
{
    // Keeps the level moving where the curve is 0.
    constexpr double kLeastFactor = 1e-10;

    const double speed = curve ? curve->GetSpeed(std::abs(target - level)) : 1.0;
    coefficient = Hasten(coefficient, speed * speed + kLeastFactor);
    return mode == YAttackReleaseMode::Custom ? StepLinear(level, target, coefficient)
                                              : StepGeometric(level, target, coefficient);
}
} // namespace

YAttackReleaseProcessor::YAttackReleaseProcessor()
{
    Setup({});
}

// Only stores the pointers: this class builds a newly set curve in the next Setup().
void YAttackReleaseProcessor::SetCustomCurves(YFollowerCurve* attack, YFollowerCurve* release) noexcept
{
    attackCurve_ = attack;
    releaseCurve_ = release;
}

void YAttackReleaseProcessor::Setup(const YAttackReleaseSettings& settings)
{
    settings_ = settings;
    const double rate = settings.sampleRate;
    averageLength_ = settings.rmsLength * rate;
    averageCoefficient_ = GetCoefficient(averageLength_);
    // Acts on powers, so the held level takes twice this time to fall to 1/e. A hold time of 0
    // gives 0, which leaves the average as it is.
    holdCoefficient_ = GetCoefficient(settings.peakHold * rate);
    attackCoefficient_ = GetCoefficient(settings.attack * rate);

    // A threshold of 0.3 leaves a headroom of 0.7, and a speed of 0.1 moves the time by up to 1.6
    // samples per update for an excess of 1.
    timing_ = {.atThreshold = std::max(kShortestAdaptiveRelease, settings.attack) * rate,
               .atFullLevel = settings.release * rate,
               .threshold = settings.threshold,
               .headroom = std::max(kLeastHeadroom, 1.0 - settings.threshold),
               .changePerUpdate = kSamplesPerReleaseUpdate * settings.autoReleaseSpeed,
               .shortest = kShortestLinearRelease * rate};
    // Opto shares the formula of Linear2 and runs it backwards: the release time applies at the
    // threshold, the attack time at full level.
    if (settings.releaseTimeMode == YReleaseTimeMode::Opto)
        std::swap(timing_.atThreshold, timing_.atFullLevel);

    if (attackCurve_ && IsCustom(settings.attackMode))
        attackCurve_->Build();
    if (releaseCurve_ && IsCustom(settings.releaseMode))
        releaseCurve_->Build();
}

// Manual gets its coefficient here, since Process() does not touch it in that mode. The other
// modes keep the old one until their next update, 16 samples on.
void YAttackReleaseProcessor::Bind(YFollowerState& state) const
{
    state.samplesSinceReleaseUpdate = 0;
    if (settings_.trueRMS)
        state.average.SetLength(averageLength_);
    if (settings_.releaseTimeMode == YReleaseTimeMode::Manual)
        state.releaseCoefficient = GetCoefficient(settings_.release * settings_.sampleRate);
}

void YAttackReleaseProcessor::Reset(YFollowerState& state) const
{
    state.heldPower = 0.0;
    state.level = 0.0;
    state.blockMaximum = 0.0;
    state.releaseCoefficient = 0.0;
    state.releaseTime = 0.0;
    // Comes last, because in Manual mode it sets the coefficient that was zeroed above.
    Bind(state);
}

void YAttackReleaseProcessor::Process(YFollowerState& state, std::span<float> samples) const noexcept
{
    AverageAndHold(state, samples);
    VecSqrtF32(samples.data(), samples.data(), static_cast<int>(samples.size()));
    AddDenormalGuard(samples);
    state.level += kDenormalGuard;

    const bool adapts = settings_.releaseTimeMode != YReleaseTimeMode::Manual;
    float maximum = 0.0f;
    for (float& sample : samples)
    {
        // An equal sample counts as a release, so neither stage sees a negative distance.
        state.level =
            sample > state.level ? Attack(state.level, sample) : Release(state.level, sample, state.releaseCoefficient);
        // The count lives in the state, so the updates keep their spacing across blocks of any
        // length.
        if (adapts && ++state.samplesSinceReleaseUpdate == kSamplesPerReleaseUpdate)
        {
            state.samplesSinceReleaseUpdate = 0;
            state.releaseTime = ComputeReleaseTime(state);
            state.releaseCoefficient = GetCoefficient(state.releaseTime);
        }
        sample = static_cast<float>(state.level);
        maximum = std::max(maximum, sample);
    }
    state.blockMaximum = maximum;
}

void YAttackReleaseProcessor::AverageAndHold(YFollowerState& state, std::span<float> powers) const noexcept
{
    const auto holdPeaksOf = [&](auto average) {
        for (float& power : powers)
        {
            // The hold decays until the average exceeds it: from 1.0 with a coefficient of 0.9, an
            // average of 0.5 still gives 0.9.
            state.heldPower = std::max<double>(average(power), holdCoefficient_ * state.heldPower);
            power = static_cast<float>(state.heldPower);
        }
    };

    if (!(averageLength_ > 0.0))
    {
        holdPeaksOf([](float power) { return power; });
    }
    else if (settings_.trueRMS)
    {
        holdPeaksOf([&](float power) {
            state.average.Push(power);
            return state.average.GetMean();
        });
    }
    else
    {
        // Steps from the held power, not from a mean of its own, so in silence the power falls at
        // the slower of the two rates.
        holdPeaksOf([&](float power) { return StepLinear(state.heldPower, power, averageCoefficient_); });
    }
}

// From 0.25 to 1 with a coefficient of 0.5, a geometric step reaches 0.5, a square-root one 0.56,
// a linear one 0.63 and a square one 0.73, hence the order of the modes. Hasten() adds speed with
// the distance.
double YAttackReleaseProcessor::Attack(double level, double target) const noexcept
{
    const double coefficient = attackCoefficient_;
    const double distance = target - level;
    switch (settings_.attackMode)
    {
    case Mode::Slowest:
        return StepGeometric(level, target, coefficient);
    case Mode::Slow:
        return StepSquareRoot(level, target, coefficient);
    case Mode::Medium:
        return StepGeometric(level, target, Hasten(coefficient, distance + 0.9));
    case Mode::Fastest:
        return StepSquare(level, target, coefficient);
    case Mode::Extreme:
        return StepGeometric(level, target, Hasten(coefficient, distance * 4.0 + 0.9));
    case Mode::Custom:
    case Mode::CustomLogarithmic:
        return StepCustom(settings_.attackMode, attackCurve_, level, target, coefficient);
    case Mode::Fast:
    default:
        return StepLinear(level, target, coefficient);
    }
}

// Uses the steps in the opposite order to Attack(), since the geometric one falls fastest: from 1
// to 0.25 with a coefficient of 0.5 it reaches 0.5, the square one only 0.73.
double YAttackReleaseProcessor::Release(double level, double target, double coefficient) const noexcept
{
    const double distance = level - target;
    switch (settings_.releaseMode)
    {
    case Mode::Slowest:
        return StepSquare(level, target, coefficient);
    case Mode::Slow:
        return StepLinear(level, target, coefficient);
    case Mode::Medium:
        return StepSquareRoot(level, target, coefficient);
    case Mode::Fastest:
        return StepGeometric(level, target, Hasten(coefficient, distance + 0.9));
    case Mode::Extreme:
        // At a distance of 0.5 the factor is 1.75 squared, about 3.06. Near the target it stays at
        // 0.81.
        return StepGeometric(level, target, Hasten(coefficient, std::pow(std::max(0.9, distance * 2.1 + 0.7), 2)));
    case Mode::Custom:
    case Mode::CustomLogarithmic:
        return StepCustom(settings_.releaseMode, releaseCurve_, level, target, coefficient);
    case Mode::Fast:
    default:
        return StepGeometric(level, target, coefficient);
    }
}

double YAttackReleaseProcessor::ComputeReleaseTime(const YFollowerState& state) const noexcept
{
    const double excess = state.level - timing_.threshold;
    // Bounded only at the end it moves towards. After a reset, the first update at or below the
    // threshold therefore lifts the time from 0 straight to atThreshold.
    const auto drift = [&](double change) {
        return excess > 0.0 ? std::min(state.releaseTime + change, timing_.atFullLevel)
                            : std::max(state.releaseTime + change, timing_.atThreshold);
    };
    const auto between = [&](double position) {
        // Without headroom any excess would give an endless time, which would freeze the level.
        if (timing_.headroom == kLeastHeadroom)
            position = std::min(position, 1.0);
        return timing_.atThreshold + position * (timing_.atFullLevel - timing_.atThreshold);
    };

    switch (settings_.releaseTimeMode)
    {
    case YReleaseTimeMode::Automatic:
        return drift(excess * timing_.changePerUpdate);
    case YReleaseTimeMode::AutomaticFast:
        return drift(excess > 0.0 ? timing_.changePerUpdate : -timing_.changePerUpdate);
    case YReleaseTimeMode::Linear1:
    {
        // With a threshold of 0.3, a level of 0.475 uses a quarter of the headroom, whose root
        // puts the time halfway.
        const double time = between(std::sqrt(std::max(excess, 0.0) / timing_.headroom));
        return time > 0.0 ? time : timing_.shortest;
    }
    default:
    {
        // Above a level of 1 the position can pass 1, up to 1.43 for a headroom of 0.7, which may
        // take Opto's time below 0; the floor catches that. A threshold of 0 keeps the position
        // within 1.
        const double time = between(std::clamp(excess, 0.0, 1.0) / timing_.headroom);
        return timing_.threshold == 0.0 ? time : std::max(time, timing_.shortest);
    }
    }
}
