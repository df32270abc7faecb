#include "products/freqshifter/ShifterChannel.h"

#include "dsp/levels/BlockOperations.h"
#include "dsp/primitives/DenormalGuard.h"
#include "dsp/primitives/FloatArrays.h"
#include "dsp/primitives/LoopCeiling.h"
#include "dsp/primitives/WaveOscillator.h"

#include <algorithm>
#include <cmath>
#include <utility>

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
    heard_ = false;
    quadrature_.Reset();
    phase_ = 0.0;
    incrementHeard_ = false;
    delay_ = {};
    delay_.ReserveStretching(reservedDelay);
}

void ShifterChannel::ContinueFrom(const ShifterChannel& other, const YAllPassNetwork& otherNetwork,
                                  const YAllPassNetwork& network) noexcept
{
    // The filter's sections keep the design that their memory was heard with, and join it to this one's own in the
    // next block, as they would there.
    prefiltering_ = other.prefiltering_;
    heard_ = other.heard_;
    prefilterSections_ = other.prefilterSections_;
    quadrature_ = other.quadrature_;
    YAudioFilters::RetuneNetworkMemory(otherNetwork, network, quadrature_);
    phase_ = other.phase_;
    heardIncrement_ = other.heardIncrement_;
    incrementHeard_ = other.incrementHeard_;
    // The delays were reserved alike, so the copy takes no new memory. A new length stretches it in the next block.
    delay_ = other.delay_;
}

void ShifterChannel::SetShift(double hertz, double sampleRate)
{
    increment_ = hertz / sampleRate;
    if (increment_ < 0.0)
        increment_ -= std::floor(increment_);

    canAlias_ = std::abs(hertz) > kHarmlessShift;
    if (!canAlias_)
        return;
    // The sections carry their memory over to the new design by themselves.
    if (hertz > 0.0)
        prefilter_.Design(FilterType::LowPass, 0.0, sampleRate * 0.5 - hertz, sampleRate, kPrefilterQ);
    else
        prefilter_.Design(FilterType::HighPass, 0.0, -hertz, sampleRate, kPrefilterQ);
}

void ShifterChannel::ResetPrefilter() noexcept
{
    for (JoinedSection& section : prefilterSections_)
        section.Reset();
}

ShifterChannel::Prefiltering ShifterChannel::TakePrefilter(const Block& block, double first) noexcept
{
    const bool ran = prefiltering_.IsRunning();
    const bool filtering = block.prefiltering && canAlias_;
    const bool heard = std::exchange(heard_, true);
    if (prefiltering_.TurnsOn(filtering) && !heard)
    {
        // Before the first block there was silence, from which a filter at rest starts.
        ResetPrefilter();
        TakePrefilterDesign(block.GetLength());
        return Prefiltering::On;
    }
    if (filtering && !ran)
    {
        // From rest the filter would ring out at its corner, which lies close to the highest frequencies or the lowest.
        double level = first;
        for (JoinedSection& section : prefilterSections_)
            level = section.StartFromConstant(prefilter_, level);
        return Prefiltering::JoinsIn;
    }
    if (!ran)
        return Prefiltering::Off;
    // A filter that goes keeps the design that it had.
    TakePrefilterDesign(block.GetLength());
    return filtering ? Prefiltering::On : Prefiltering::JoinsOut;
}

void ShifterChannel::TakePrefilterDesign(int frames) noexcept
{
    // The sections share their design, and so its memory map.
    if (!prefilterSections_.front().Changes(prefilter_))
    {
        for (JoinedSection& section : prefilterSections_)
            section.Take(prefilter_, frames);
        return;
    }
    const BiquadMemoryMap map(prefilter_.GetCoefficients());
    for (JoinedSection& section : prefilterSections_)
        section.Take(prefilter_, map, frames);
}

inline double ShifterChannel::Prefilter(Prefiltering prefiltering, StageJoin& join, double sample) noexcept
{
    double filtered = sample;
    for (JoinedSection& section : prefilterSections_)
        filtered = section.Process(filtered);
    switch (prefiltering)
    {
    case Prefiltering::JoinsIn:
        return sample + (filtered - sample) * join.TakeShare();
    case Prefiltering::JoinsOut:
        return filtered + (sample - filtered) * join.TakeShare();
    case Prefiltering::Off:
    case Prefiltering::On:
        break;
    }
    return filtered;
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
    EndBlock();
}

ShifterChannel::IncrementRamp ShifterChannel::TakeIncrementRamp(int frames) noexcept
{
    const double from = std::exchange(heardIncrement_, increment_);
    if (!std::exchange(incrementHeard_, true) || from == increment_ || frames < 1)
        return {.start = increment_};
    // Both lie in [0, 1): a shift that passes 0 moves from just above 0 to just below 1, which is a small move.
    double move = increment_ - from;
    move -= std::round(move);
    return {.start = from, .step = move / frames};
}

void ShifterChannel::EndBlock() noexcept
{
    WrapPhase(phase_);
    if (phase_ < 0.0)
        phase_ += 1.0;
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
        channels[c].EndBlock();
    }
}

void ShifterChannel::ProcessSampleBySample(const Block& block, const Signal& signal) noexcept
{
    const YShapeJoin::Reader shape = block.shape.GetReader();
    const float* const input = signal.input;
    const auto feed = [&](int i) { return delay_.GetOldest() * block.feedback.At(i) + input[i]; };
    const Prefiltering prefiltering = TakePrefilter(block, signal.output.empty() ? 0.0 : feed(0));
    const IncrementRamp increment = TakeIncrementRamp(block.GetLength());
    StageJoin join(block.GetLength());
    for (int i = 0; i < std::ssize(signal.output); ++i)
    {
        double sample = feed(i);
        if (prefiltering != Prefiltering::Off)
            sample = Prefilter(prefiltering, join, sample);
        const double shifted = LoopCeiling::Bound(
            Shift(shape, i, ProcessFilterPair(block.network, quadrature_, sample), phase_, increment.At(i)));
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
    const Prefiltering prefiltering = TakePrefilter(block, signal.empty() ? 0.0 : signal[0]);
    if (prefiltering == Prefiltering::On)
    {
        // On a copy, which the loop keeps in registers.
        for (JoinedSection& section : prefilterSections_)
        {
            JoinedSection running = section;
            if (running.IsJoining())
            {
                for (float& sample : signal)
                    sample = static_cast<float>(running.Process(sample)) + kDenormalGuard;
            }
            else
            {
                for (float& sample : signal)
                    sample = static_cast<float>(running.ProcessHeld(sample)) + kDenormalGuard;
            }
            section = running;
        }
    }
    else if (prefiltering != Prefiltering::Off)
    {
        StageJoin join(frames);
        for (float& sample : signal)
            sample = static_cast<float>(Prefilter(prefiltering, join, sample)) + kDenormalGuard;
    }
}

void ShifterChannel::Modulate(const Block& block, const WorkSpace& split, const Signal& signal)
{
    // Each frame's shifted sample takes the place of its lagging part, and the block goes into the delay at once.
    const IncrementRamp increment = TakeIncrementRamp(static_cast<int>(signal.output.size()));
    if (block.shape.IsJoining() || increment.step != 0.0)
    {
        const YShapeJoin::Reader shape = block.shape.GetReader();
        for (int i = 0; i < std::ssize(signal.output); ++i)
        {
            const double shifted = LoopCeiling::Bound(
                Shift(shape, i, {.lagging = split.lagging[i], .leading = split.leading[i]}, phase_, increment.At(i)));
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
