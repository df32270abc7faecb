#include "products/freqshifter/ShifterChannel.h"

#include "dsp/filters/iir/BiquadMemory.h"
#include "dsp/levels/BlockOperations.h"
#include "dsp/primitives/DenormalGuard.h"
#include "dsp/primitives/FloatArrays.h"
#include "dsp/primitives/LoopCeiling.h"
#include "dsp/primitives/WaveOscillator.h"

#include <algorithm>
#include <cmath>

using namespace YAudioFilters;

namespace
{
/// Up to this shift, in Hz, nothing audible is folded back.
constexpr double kHarmlessShift = 20.0;
constexpr double kPrefilterQ = 0.7;
constexpr double kQuarterCycle = 0.25;
} // namespace

void ShifterChannel::Prepare(int reservedDelay)
{
    ResetPrefilter();
    prefiltering_.Reset();
    quadrature_.Reset();
    phase_ = 0.0;
    delay_ = {};
    delay_.ReserveStretching(reservedDelay);
}

void ShifterChannel::SetShift(double hertz, double sampleRate)
{
    increment_ = hertz / sampleRate;
    if (increment_ < 0.0)
        increment_ -= std::floor(increment_);

    canAlias_ = std::abs(hertz) > kHarmlessShift;
    if (!canAlias_)
        return;
    const Filter<double> before = prefilter_;
    if (hertz > 0.0)
        prefilter_.Design(FilterType::LowPass, 0.0, sampleRate * 0.5 - hertz, sampleRate, kPrefilterQ);
    else
        prefilter_.Design(FilterType::HighPass, 0.0, -hertz, sampleRate, kPrefilterQ);
    RetunePrefilter(before);
}

void ShifterChannel::RetunePrefilter(const Filter<double>& before) noexcept
{
    const Filter<double>::Coefficients& after = prefilter_.GetCoefficients();
    if (after == before.GetCoefficients())
        return;

    // What a low-pass held is no memory of a high-pass: rung out through its gains it would burst.
    if (prefilter_.GetType() != before.GetType())
    {
        ResetPrefilter();
        return;
    }
    const BiquadMemoryMap from(before.GetCoefficients());
    const BiquadMemoryMap to(after);
    for (YIIRFilterState& state : prefilterStates_)
    {
        YIIRFilterState::SampleMemory& memory = state.GetSampleMemory();
        const BiquadMemory retuned = RetuneMemory(from, to, {memory.nextSample, memory.sampleAfterNext});
        memory = {.nextSample = retuned.next, .sampleAfterNext = retuned.afterNext};
    }
}

void ShifterChannel::ResetPrefilter() noexcept
{
    for (YIIRFilterState& state : prefilterStates_)
        state.Reset();
}

bool ShifterChannel::StartPrefilter(const Block& block) noexcept
{
    const bool filtering = block.prefiltering && canAlias_;
    if (prefiltering_.TurnsOn(filtering))
        ResetPrefilter();
    return filtering;
}

void ShifterChannel::Process(const Block& block, const Signal& signal)
{
    if (!TakesWholeBlock(block))
    {
        ProcessSampleBySample(block, signal);
    }
    else
    {
        const WorkSpace& split = block.work[0];
        PrepareInput(block, signal.input, split);
        ProcessFilterPair(block.network, quadrature_, split.lagging, split.lagging, split.leading);
        Modulate(block, split, signal);
    }
    WrapPhase(phase_);
}

void ShifterChannel::ProcessTwo(const Block& block, std::span<ShifterChannel, 2> channels,
                                std::span<const Signal, 2> signals)
{
    for (size_t c = 0; c < channels.size(); ++c)
        channels[c].PrepareInput(block, signals[c].input, block.work[c]);

    const auto part = [](ShifterChannel& channel, const WorkSpace& split) {
        return HilbertChannelBlock{
            .state = channel.quadrature_, .input = split.lagging, .lagging = split.lagging, .leading = split.leading};
    };
    ProcessFilterPair(block.network, part(channels[0], block.work[0]), part(channels[1], block.work[1]));

    for (size_t c = 0; c < channels.size(); ++c)
    {
        channels[c].Modulate(block, block.work[c], signals[c]);
        WrapPhase(channels[c].phase_);
    }
}

void ShifterChannel::ProcessSampleBySample(const Block& block, const Signal& signal) noexcept
{
    const bool filtering = StartPrefilter(block);
    const YShapeJoin::Reader shape = block.shape.GetReader();
    const float* const input = signal.input;
    for (int i = 0; i < std::ssize(signal.output); ++i)
    {
        double sample = delay_.GetOldest() * block.feedback.At(i) + input[i];
        if (filtering)
        {
            for (YIIRFilterState& state : prefilterStates_)
                sample = state.ProcessSample(prefilter_, sample);
        }
        const double shifted = LoopCeiling::Bound(
            Shift(shape, i, ProcessFilterPair(block.network, quadrature_, sample), phase_, increment_));
        delay_.Write(static_cast<float>(shifted));
        signal.output[i] = Mix(input[i], shifted, block.mix.At(i));
    }
}

void ShifterChannel::PrepareInput(const Block& block, const float* input, const WorkSpace& work)
{
    const std::span<float> signal = work.lagging;
    const int frames = static_cast<int>(signal.size());
    std::copy_n(input, frames, signal.begin());

    if (block.HasFeedback())
    {
        const std::span<float> delayed = work.leading;
        const auto gain = static_cast<float>(block.feedback.start);
        delay_.Peek(delayed);
        if (block.feedback.moving)
            AddRamped(signal, delayed, gain, static_cast<float>(block.feedback.step));
        else
            AddScaled(signal.data(), delayed.data(), frames, gain);
    }
    if (StartPrefilter(block))
    {
        for (YIIRFilterState& state : prefilterStates_)
        {
            for (float& sample : signal)
                sample = static_cast<float>(state.ProcessSample(prefilter_, sample)) + kDenormalGuard;
        }
    }
}

void ShifterChannel::Modulate(const Block& block, const WorkSpace& split, const Signal& signal)
{
    // Each frame's shifted sample takes the place of its lagging part, and the block goes into the delay at once.
    if (block.shape.IsJoining())
    {
        const YShapeJoin::Reader shape = block.shape.GetReader();
        for (int i = 0; i < std::ssize(signal.output); ++i)
        {
            const double shifted = LoopCeiling::Bound(
                Shift(shape, i, {.lagging = split.lagging[i], .leading = split.leading[i]}, phase_, increment_));
            split.lagging[i] = static_cast<float>(shifted);
            signal.output[i] = Mix(signal.input[i], shifted, block.mix.At(i));
        }
    }
    else
    {
        WaveOscillator oscillator{
            .wave = block.shape.GetWave(), .length = kWaveLength, .phase = phase_, .increment = increment_};
        const SidebandBlock parts{.lagging = split.lagging.data(),
                                  .leading = split.leading.data(),
                                  .dry = signal.input,
                                  .shifted = split.lagging.data(),
                                  .output = signal.output.data()};
        SidebandModulate(parts, oscillator, {.start = block.mix.start, .step = block.mix.step},
                         static_cast<int32_t>(signal.output.size()));
        phase_ = oscillator.phase;
    }
    delay_.Write(split.lagging);
}

inline double ShifterChannel::Shift(const YShapeJoin::Reader& shape, int frame, QuadratureSample split, double& phase,
                                    double increment) noexcept
{
    const double shifted = split.leading * double{shape(phase, frame)} +
                           split.lagging * double{shape(phase + kQuarterCycle, frame)} + kDenormalGuard;
    phase += increment;
    return shifted;
}

inline float ShifterChannel::Mix(float dry, double shifted, double mix) noexcept
{
    return static_cast<float>((1.0 - mix) * dry + mix * shifted);
}
