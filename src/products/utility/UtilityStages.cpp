#include "products/utility/UtilityStages.h"

#include "dsp/levels/BlockOperations.h"
#include "dsp/primitives/DenormalGuard.h"
#include "dsp/primitives/FloatArrays.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kLowestPole = 0.995;
constexpr double kPoleRange = 0.004;
constexpr double kSmallestLogarithmArgument = 1e-20;
constexpr double kLoudestExponential = 15.848931924611133; ///< +24 dB, the most that the Gain adds

/// Replaces every sample by function(sample, amount). An amount that rests at 0 is taken to change nothing.
template <typename Function>
void ApplyRamped(std::span<float> samples, const YBlockRamp& amount, Function function)
{
    if (!amount.moving && amount.start == 0.0)
        return;
    for (int i = 0; i < std::ssize(samples); ++i)
        samples[i] = static_cast<float>(function(samples[i], amount.At(i)));
}
} // namespace

void PlaceChannels(const YBlockRamp& left, const YBlockRamp& right, const float* const* inputs, float* const* outputs,
                   int frames) noexcept
{
    const bool moving = left.moving || right.moving;
    const int step = moving ? 1 : frames;
    for (int i = 0; i < frames; i += step)
    {
        const float* const leftInput = inputs[0] + i;
        const float* const rightInput = inputs[1] + i;
        StereoMatrixPan(outputs[0] + i, outputs[1] + i, leftInput, leftInput, step, 0.5f,
                        static_cast<float>(left.At(i)));
        StereoMatrixPanAdd(outputs[0] + i, outputs[1] + i, rightInput, rightInput, step, 0.5f,
                           static_cast<float>(right.At(i)));
    }
}

void PanInPlace(const YBlockRamp& gain, const YBlockRamp& position, float* const* channels, int frames) noexcept
{
    const int step = gain.moving || position.moving ? 1 : frames;
    for (int i = 0; i < frames; i += step)
    {
        float* const left = channels[0] + i;
        float* const right = channels[1] + i;
        StereoMatrixPan(left, right, left, right, step, static_cast<float>(gain.At(i)),
                        static_cast<float>(position.At(i)));
    }
}

void DCBlockerState::Process(std::span<float> samples, int stageCount, double quality) noexcept
{
    const double pole = kLowestPole + kPoleRange * quality;
    const auto heard = static_cast<std::size_t>(std::clamp(stageCount, 0, kMaxStages));
    for (float& sample : samples)
    {
        float signal = sample;
        for (std::size_t at = 0; at < stages_.size(); ++at)
        {
            Stage& stage = stages_[at];
            stage.output = signal - stage.input + pole * stage.output + kDenormalGuard;
            stage.input = signal;
            signal = static_cast<float>(stage.output);
            if (at + 1 == heard)
                sample = signal;
        }
    }
}

void DetectRms(std::span<float> samples, double& state, double length, double hold) noexcept
{
    for (float& sample : samples)
    {
        state = std::max((1.0 - length) * (sample * sample) + length * state, hold * state) + kDenormalGuard;
        sample = static_cast<float>(std::sqrt(state));
    }
}

void DetectEnvelope(std::span<float> samples, double& state, double attack, double release) noexcept
{
    for (float& sample : samples)
    {
        // A level is never below 0. Of a signal that swings below 0 it would run below with the release and, held at an
        // output of 0, lag behind the signal once it rose again, then leap by the root of that lag within a sample.
        const double retention = sample > state ? attack : release;
        state = std::max((1.0 - retention) * sample + retention * state + kDenormalGuard, 0.0);
        sample = static_cast<float>(std::sqrt(state));
    }
}

void ApplyMath(std::span<float> samples, const YBlockRamp& offset, const YBlockRamp& exponentialMix,
               const YBlockRamp& logarithmMix, double base) noexcept
{
    const double logarithmScale = 1.0 / std::log(base);
    // The exponential of a loud sample would be louder than any setting could be meant to make it, and of one after
    // the Gain's +24 dB and the DC blocker's overshoot, beyond +400 dBFS. It rises no further than the Gain can.
    const double largestExponent = std::log(kLoudestExponential) * logarithmScale;
    ApplyRamped(samples, offset, [](double x, double amount) { return x + amount; });
    ApplyRamped(samples, exponentialMix, [&](double x, double mix) {
        return (1.0 - mix) * x + mix * std::pow(base, std::min(x, largestExponent));
    });
    ApplyRamped(samples, logarithmMix, [&](double x, double mix) {
        return (1.0 - mix) * x + mix * std::log(std::max(x, kSmallestLogarithmArgument)) * logarithmScale;
    });
}

void ApplyCoder(CoderMode mode, std::span<float> left, std::span<float> right) noexcept
{
    if (mode == CoderMode::FromMidSide)
        return ConvertFromMidSide(left, right, left, right);

    ConvertToMidSide(left, right, left, right);
    if (mode == CoderMode::MidOnBoth)
        std::ranges::copy(left, right.begin());
    else if (mode == CoderMode::SideOnBoth)
        std::ranges::copy(right, left.begin());
}
