#include "products/utility/UtilityStages.h"

#include "dsp/levels/BlockOperations.h"
#include "dsp/primitives/DenormalGuard.h"
#include "dsp/primitives/FloatArrays.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace
{
constexpr double kLowestPole = 0.995;
constexpr double kPoleRange = 0.004;
/// 30 time constants of the slowest pole, within which six stages started on a signal come within 1e-7 of it, from the
/// step that starting them from rest on a constant leaves.
constexpr int kSettleFrames = static_cast<int>(30.0 / (1.0 - kLowestPole - kPoleRange));
/// As the longest join of the chain.
constexpr int kFadeFrames = 1024;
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

const int DCBlockerState::kShortestQualityGlide = static_cast<int>(16.0 / (1.0 - kLowestPole - kPoleRange));

void DCBlockerState::Process(std::span<float> samples, int stageCount, const DCBlockerQuality& quality) noexcept
{
    const DCBlockerQuality poles{.ramp = {.start = kLowestPole + kPoleRange * quality.ramp.start,
                                          .step = kPoleRange * quality.ramp.step,
                                          .moving = quality.ramp.moving},
                                 .frames = quality.frames,
                                 .end = kLowestPole + kPoleRange * quality.end};
    TakeCount(std::clamp(stageCount, 0, kMaxStages));
    if (start_.IsUnderWay())
        ProcessStarting(samples, poles);
    else
        ProcessHeard(samples, poles);
    if (start_.Advance(static_cast<int>(samples.size())))
        heard_ = running_;
}

void DCBlockerState::TakeCount(int count) noexcept
{
    if (!played_ || count <= heard_)
    {
        played_ = true;
        heard_ = running_ = count;
        start_.Stop();
        return;
    }
    if (count < running_)
    {
        // The stages left have settled, or settle, as long as the larger count would have; the chain joins the fade
        // to them.
        running_ = count;
        return;
    }
    if (count == running_ || start_.IsFading())
        return;
    for (int at = running_; at < count; ++at)
    {
        Stage& stage = stages_[static_cast<std::size_t>(at)];
        stage.input = at == 0 ? lastInput_ : static_cast<float>(stages_[static_cast<std::size_t>(at) - 1].output);
        stage.output = 0.0;
    }
    running_ = count;
    start_.Start(kSettleFrames, kFadeFrames);
}

void DCBlockerState::Step(Stage& stage, float& signal, double pole) noexcept
{
    stage.output = signal - stage.input + pole * stage.output + kDenormalGuard;
    stage.input = signal;
    signal = static_cast<float>(stage.output);
}

void DCBlockerState::ProcessHeard(std::span<float> samples, const DCBlockerQuality& poles) noexcept
{
    if (!samples.empty())
        lastInput_ = samples.back();
    // One loop for each count of stages, so that each has its stages unrolled.
    static constexpr auto kByCount = []<std::size_t... kCounts>(std::index_sequence<kCounts...>)
    {
        return std::array{&DCBlockerState::ProcessStages<static_cast<int>(kCounts) + 1>...};
    }
    (std::make_index_sequence<kMaxStages>{});
    if (heard_ >= 1 && heard_ <= kMaxStages)
        (this->*kByCount[static_cast<std::size_t>(heard_ - 1)])(samples, poles);
}

template <int kStages>
void DCBlockerState::ProcessStages(std::span<float> samples, DCBlockerQuality poles) noexcept
{
    // A sample through all the stages before the next, so that the stages' recurrences overlap.
    for (int i = 0; i < std::ssize(samples); ++i)
    {
        const double pole = poles.At(i);
        for (int at = 0; at < kStages; ++at)
            Step(stages_[static_cast<std::size_t>(at)], samples[static_cast<std::size_t>(i)], pole);
    }
}

void DCBlockerState::ProcessStarting(std::span<float> samples, const DCBlockerQuality& poles) noexcept
{
    if (!samples.empty())
        lastInput_ = samples.back();
    for (int i = 0; i < std::ssize(samples); ++i)
    {
        float& sample = samples[static_cast<std::size_t>(i)];
        float signal = sample;
        float heard = sample;
        const double pole = poles.At(i);
        for (int at = 0; at < running_; ++at)
        {
            Step(stages_[static_cast<std::size_t>(at)], signal, pole);
            if (at + 1 == heard_)
                heard = signal;
        }
        sample = static_cast<float>(heard + (signal - heard) * start_.ShareAt(i));
    }
}

void DetectRms(std::span<float> samples, double& state, const YBlockRamp& length, const YBlockRamp& hold) noexcept
{
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        float& sample = samples[i];
        const double keep = length.At(static_cast<int>(i));
        state = std::max((1.0 - keep) * (sample * sample) + keep * state, hold.At(static_cast<int>(i)) * state) +
                kDenormalGuard;
        sample = static_cast<float>(std::sqrt(state));
    }
}

void DetectEnvelope(std::span<float> samples, double& state, const YBlockRamp& attack,
                    const YBlockRamp& release) noexcept
{
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        float& sample = samples[i];
        // A level is never below 0. Of a signal that swings below 0 it would run below with the release and, held at an
        // output of 0, lag behind the signal once it rose again, then leap by the root of that lag within a sample.
        const double retention = sample > state ? attack.At(static_cast<int>(i)) : release.At(static_cast<int>(i));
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
