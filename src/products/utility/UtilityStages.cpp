#include "products/utility/UtilityStages.h"

#include "dsp/levels/BlockOperations.h"
#include "dsp/primitives/DenormalGuard.h"
#include "dsp/primitives/FloatArrays.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>
#include <utility>

namespace
{
constexpr double kLowestPole = 0.995;
constexpr double kPoleRange = 0.004;
/// 30 time constants of the slowest pole, within which six stages started on a signal come within 1e-7 of it, from the
/// step that starting them from rest on a constant leaves.
constexpr int kSettleFrames = static_cast<int>(30.0 / (1.0 - kLowestPole - kPoleRange));
/// 20 time constants of a pole, within which six stages replayed on a signal from a constant come within 1e-4 of what
/// they would hold had they heard it all along.
constexpr double kReplayTimeConstants = 20.0;
constexpr int kLongestReplay = static_cast<int>(kReplayTimeConstants / (1.0 - kLowestPole - kPoleRange)) + 1;
/// As the longest join of the chain.
constexpr int kFadeFrames = 1024;
/// The channels whose DC blockers replay side by side.
constexpr int kReplayLanes = 2;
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

const int DCBlockerState::kLongestSettle = kLongestReplay;

const int DCBlockerState::kLongestStart = kSettleFrames + kFadeFrames;

int DCBlockerState::GetSettleFrames(double quality) noexcept
{
    const double pole = kLowestPole + kPoleRange * std::clamp(quality, 0.0, 1.0);
    return std::min(static_cast<int>(std::ceil(kReplayTimeConstants / (1.0 - pole))), kLongestReplay);
}

void DCBlockerState::Restart(int stageCount, bool fromRest, float first) noexcept
{
    played_ = true;
    heard_ = running_ = std::clamp(stageCount, 0, kMaxStages);
    start_.Stop();
    stages_ = {};
    if (!fromRest)
        stages_[0].input = first;
    lastInput_ = first;
}

void DCBlockerState::Scale(double factor) noexcept
{
    for (Stage& stage : stages_)
    {
        stage.input *= factor;
        stage.output *= factor;
    }
    lastInput_ = static_cast<float>(lastInput_ * factor);
}

void DCBlockerState::Mix(DCBlockerState& first, DCBlockerState& second, const PanMatrix<double>& mix) noexcept
{
    const auto pair = [&mix](auto& one, auto& other) {
        const double x1 = one;
        const double x2 = other;
        one = static_cast<std::remove_reference_t<decltype(one)>>(x1 * mix.a + x2 * mix.b);
        other = static_cast<std::remove_reference_t<decltype(other)>>(x1 * mix.c + x2 * mix.d);
    };
    for (std::size_t stage = 0; stage < first.stages_.size(); ++stage)
    {
        pair(first.stages_[stage].input, second.stages_[stage].input);
        pair(first.stages_[stage].output, second.stages_[stage].output);
    }
    pair(first.lastInput_, second.lastInput_);
}

void DCBlockerState::Replay(std::span<DCBlockerState* const> blockers, const float* const* channels, int frames,
                            double quality) noexcept
{
    if (blockers.empty() || frames <= 0)
        return;
    const int stageCount = blockers.front()->heard_;
    for (int lane = 0; lane < std::ssize(blockers); ++lane)
        blockers[static_cast<std::size_t>(lane)]->lastInput_ = channels[lane][frames - 1];
    if (stageCount < 1 || stageCount > kMaxStages)
        return;
    // One loop for each count of stages, so that each has its stages unrolled, and two channels side by side: more
    // lanes hold more than the registers do.
    static constexpr auto kByCount = []<std::size_t... kCounts>(std::index_sequence<kCounts...>)
    {
        return std::array{&DCBlockerState::ReplayStages<static_cast<int>(kCounts) + 1, kReplayLanes>...};
    }
    (std::make_index_sequence<kMaxStages>{});
    const double pole = kLowestPole + kPoleRange * quality;
    for (std::size_t from = 0; from < blockers.size(); from += kReplayLanes)
    {
        const std::span<DCBlockerState* const> some =
            blockers.subspan(from, std::min<std::size_t>(kReplayLanes, blockers.size() - from));
        kByCount[static_cast<std::size_t>(stageCount - 1)](some, channels + from, frames, pole);
    }
}

template <int kStages, int kLanes>
void DCBlockerState::ReplayStages(std::span<DCBlockerState* const> blockers, const float* const* channels, int frames,
                                  double pole) noexcept
{
    // In locals, each stage's lanes side by side, so that the recurrences overlap from lane to lane and from sample to
    // sample. A lane without a blocker runs on silence.
    std::array<std::array<double, kLanes>, kStages> inputs{};
    std::array<std::array<double, kLanes>, kStages> outputs{};
    const auto used = static_cast<int>(blockers.size());
    for (int lane = 0; lane < used; ++lane)
    {
        for (int at = 0; at < kStages; ++at)
        {
            const Stage& stage = blockers[static_cast<std::size_t>(lane)]->stages_[static_cast<std::size_t>(at)];
            inputs[static_cast<std::size_t>(at)][static_cast<std::size_t>(lane)] = stage.input;
            outputs[static_cast<std::size_t>(at)][static_cast<std::size_t>(lane)] = stage.output;
        }
    }
    for (int i = 0; i < frames; ++i)
    {
        std::array<double, kLanes> signal{};
        for (int lane = 0; lane < used; ++lane)
            signal[static_cast<std::size_t>(lane)] = channels[lane][i];
        for (std::size_t at = 0; at < kStages; ++at)
        {
            for (std::size_t lane = 0; lane < kLanes; ++lane)
            {
                const double output = signal[lane] - inputs[at][lane] + pole * outputs[at][lane];
                inputs[at][lane] = signal[lane];
                outputs[at][lane] = output;
                signal[lane] = output;
            }
        }
    }
    // In doubles from float samples, the stages fall to no denormal within a replay.
    for (int lane = 0; lane < used; ++lane)
    {
        for (int at = 0; at < kStages; ++at)
        {
            blockers[static_cast<std::size_t>(lane)]->stages_[static_cast<std::size_t>(at)] = {
                .input = inputs[static_cast<std::size_t>(at)][static_cast<std::size_t>(lane)],
                .output = outputs[static_cast<std::size_t>(at)][static_cast<std::size_t>(lane)]};
        }
    }
}

void DCBlockerState::Process(std::span<float> samples, int stageCount, double quality) noexcept
{
    const double pole = kLowestPole + kPoleRange * quality;
    TakeCount(std::clamp(stageCount, 0, kMaxStages));
    if (start_.IsUnderWay())
        ProcessStarting(samples, pole);
    else
        ProcessHeard(samples, pole);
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

void DCBlockerState::ProcessHeard(std::span<float> samples, double pole) noexcept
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
        (this->*kByCount[static_cast<std::size_t>(heard_ - 1)])(samples, pole);
}

template <int kStages>
void DCBlockerState::ProcessStages(std::span<float> samples, double pole) noexcept
{
    // A sample through all the stages before the next, so that the stages' recurrences overlap.
    for (int i = 0; i < std::ssize(samples); ++i)
    {
        for (int at = 0; at < kStages; ++at)
            Step(stages_[static_cast<std::size_t>(at)], samples[static_cast<std::size_t>(i)], pole);
    }
}

void DCBlockerState::ProcessStarting(std::span<float> samples, double pole) noexcept
{
    if (!samples.empty())
        lastInput_ = samples.back();
    for (int i = 0; i < std::ssize(samples); ++i)
    {
        float& sample = samples[static_cast<std::size_t>(i)];
        float signal = sample;
        float heard = sample;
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
        const double keep = RetentionAt(length, static_cast<int>(i));
        state =
            std::max((1.0 - keep) * (sample * sample) + keep * state, RetentionAt(hold, static_cast<int>(i)) * state) +
            kDenormalGuard;
        sample = static_cast<float>(std::sqrt(state));
    }
}

double StartingMeanSquare(float first) noexcept
{
    const float level = std::max(first, 0.0f);
    return level * level;
}

void DetectEnvelope(std::span<float> samples, double& state, const YBlockRamp& attack,
                    const YBlockRamp& release) noexcept
{
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        float& sample = samples[i];
        // A level is never below 0. Of a signal that swings below 0 it would run below with the release and, held at an
        // output of 0, lag behind the signal once it rose again, then leap by the root of that lag within a sample.
        const double retention = RetentionAt(sample > state ? attack : release, static_cast<int>(i));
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
