#include "products/freqshifter/ShifterChannel.h"

#include "dsp/levels/BlockOperations.h"
#include "dsp/primitives/DenormalGuard.h"
#include "dsp/primitives/FloatArrays.h"
#include "dsp/primitives/LoopCeiling.h"
#include "dsp/primitives/WaveOscillator.h"
#include "products/freqshifter/QuadratureFade.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace YAudioFilters;

namespace
{
constexpr double kQuarterCycle = 0.25;
} // namespace

void ShifterChannel::Prepare(int reservedDelay)
{
    prefilter_.Reset();
    quadrature_.Reset();
    change_.active = false;
    phase_ = 0.0;
    incrementHeard_ = false;
    delay_ = {};
    delay_.ReserveStretching(reservedDelay);
}

void ShifterChannel::ContinueFrom(const ShifterChannel& other, const YAllPassNetwork& otherNetwork,
                                  const YAllPassNetwork& network) noexcept
{
    prefilter_.ContinueFrom(other.prefilter_);
    quadrature_ = other.quadrature_;
    // A new design on its way in goes on towards this channel's own, from the design heard.
    change_ = other.change_;
    YAudioFilters::RetuneNetworkMemory(otherNetwork, network, change_.active ? change_.incoming : quadrature_);
    phase_ = other.phase_;
    heardIncrement_ = other.heardIncrement_;
    incrementHeard_ = other.incrementHeard_;
    // The delays were reserved alike, so the copy takes no new memory. A new length stretches it in the next block.
    delay_ = other.delay_;
}

void ShifterChannel::RetuneNetwork(const YAllPassNetwork& before, const YAllPassNetwork& after,
                                   double sampleRate) noexcept
{
    if (change_.active)
    {
        RetuneNetworkMemory(before, after, change_.incoming);
    }
    else
    {
        change_.heard = before;
        change_.incoming = quadrature_;
        RetuneNetworkMemory(before, after, change_.incoming);
        change_.active = true;
    }
    change_.warmUp = std::max(1, static_cast<int>(std::ceil(kNetworkWarmUp * GetNetworkTimeConstant(after))));
    change_.fade = std::max(1, static_cast<int>(std::ceil(kNetworkFade * sampleRate)));
    change_.faded = 0;
}

void ShifterChannel::SetShift(double hertz, double sampleRate)
{
    increment_ = hertz / sampleRate;
    if (increment_ < 0.0)
        increment_ -= std::floor(increment_);

    prefilter_.SetShift(hertz, sampleRate);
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
        Split(block, split);
        Prefilter(block, split);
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
    if (channels[0].change_.active || channels[1].change_.active)
    {
        for (size_t c = 0; c < channels.size(); ++c)
            channels[c].Split(block, block.work[c]);
    }
    else
    {
        ProcessFilterPair(block.network, part(channels[0], block.work[0]), part(channels[1], block.work[1]));
    }

    for (size_t c = 0; c < channels.size(); ++c)
    {
        channels[c].Prefilter(block, block.work[c]);
        channels[c].Modulate(block, block.work[c], signals[c]);
        channels[c].EndBlock();
    }
}

void ShifterChannel::ProcessSampleBySample(const Block& block, const Signal& signal) noexcept
{
    const YShapeJoin::Reader shape = block.shape.GetReader();
    const float* const input = signal.input;
    const IncrementRamp increment = TakeIncrementRamp(block.GetLength());
    for (int i = 0; i < std::ssize(signal.output); ++i)
    {
        const double sample = delay_.GetOldest() * block.feedback.At(i) + input[i];
        QuadratureSample split = Split(block.network, sample);
        if (i == 0)
            prefilter_.Begin(block.prefiltering, block.GetLength(), split);
        split = prefilter_.Process(split, i);
        const double shifted = LoopCeiling::Bound(Shift(shape, i, split, phase_, increment.At(i)));
        delay_.Write(static_cast<float>(shifted));
        signal.output[i] = Mix(input[i], shifted, block.mix.At(i));
    }
}

void ShifterChannel::Split(const Block& block, const WorkSpace& split) noexcept
{
    if (!change_.active)
    {
        ProcessFilterPair(block.network, quadrature_, split.lagging, split.lagging, split.leading);
        return;
    }
    for (size_t i = 0; i < split.lagging.size(); ++i)
    {
        const QuadratureSample sample = Split(block.network, split.lagging[i]);
        split.lagging[i] = static_cast<float>(sample.lagging);
        split.leading[i] = static_cast<float>(sample.leading);
    }
}

QuadratureSample ShifterChannel::Split(const YAllPassNetwork& network, double sample) noexcept
{
    if (!change_.active)
        return ProcessFilterPair(network, quadrature_, sample);
    const QuadratureSample heard = ProcessFilterPair(change_.heard, quadrature_, sample);
    const QuadratureSample incoming = ProcessFilterPair(network, change_.incoming, sample);
    if (change_.warmUp > 0)
    {
        --change_.warmUp;
        return heard;
    }
    // The fade's last sample is the new design's alone, which then runs on from its own memory.
    if (++change_.faded >= change_.fade)
    {
        quadrature_ = change_.incoming;
        change_.active = false;
        return incoming;
    }
    const double share = static_cast<double>(change_.faded) / change_.fade;
    return QuadratureFade::Blend(heard, incoming, QuadratureFade::Eased(share));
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
}

void ShifterChannel::Prefilter(const Block& block, const WorkSpace& split) noexcept
{
    if (split.lagging.empty())
        return;
    if (prefilter_.Begin(block.prefiltering, block.GetLength(),
                         {.lagging = split.lagging.front(), .leading = split.leading.front()}))
        prefilter_.Process(split.lagging, split.leading);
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
