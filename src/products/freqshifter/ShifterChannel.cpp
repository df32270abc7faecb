#include "products/freqshifter/ShifterChannel.h"

#include "dsp/levels/BlockOperations.h"
#include "dsp/primitives/DenormalGuard.h"
#include "dsp/primitives/FloatArrays.h"
#include "dsp/signal/generator/YSignalGenerator.h"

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
    for (YIIRFilterState& state : prefilterStates_)
        state.Reset();
    quadrature_.Reset();
    phase_ = 0.0;
    delay_ = {};
    delay_.Reserve(reservedDelay);
}

void ShifterChannel::SetShift(double hertz, double sampleRate)
{
    increment_ = hertz / sampleRate;
    if (increment_ < 0.0)
        increment_ -= std::floor(increment_);

    canAlias_ = std::abs(hertz) > kHarmlessShift;
    if (!canAlias_)
        return;
    if (hertz > 0.0)
        prefilter_.Design(FilterType::LowPass, 0.0, sampleRate * 0.5 - hertz, sampleRate, kPrefilterQ);
    else
        prefilter_.Design(FilterType::HighPass, 0.0, -hertz, sampleRate, kPrefilterQ);
}

void ShifterChannel::Process(const Block& block, const float* input, std::span<float> output)
{
    // A delay shorter than the block feeds back samples that this very block makes. Both ways share the filters'
    // memory, so that changing from one to the other does not click.
    if (block.HasFeedback() && GetDelay() < std::ssize(output))
        ProcessSampleBySample(block, input, output);
    else
        ProcessWhole(block, input, output);
    WrapPhase(phase_);
}

void ShifterChannel::ProcessSampleBySample(const Block& block, const float* input, std::span<float> output) noexcept
{
    const bool filtering = block.prefiltering && canAlias_;
    const YWaveTable::Reader shape = block.shape.GetReader();
    for (int i = 0; i < std::ssize(output); ++i)
    {
        double sample = delay_.GetOldest() * block.feedback.At(i) + input[i];
        if (filtering)
        {
            for (YIIRFilterState& state : prefilterStates_)
                sample = state.ProcessSample(prefilter_, sample);
        }
        const double shifted = Shift(shape, ProcessFilterPair(block.network, quadrature_, sample), phase_, increment_);
        delay_.Write(static_cast<float>(shifted));
        output[i] = Mix(input[i], shifted, block.mix.At(i));
    }
}

void ShifterChannel::ProcessWhole(const Block& block, const float* input, std::span<float> output)
{
    const int frames = static_cast<int>(output.size());
    const std::span<float> signal = block.lagging;
    std::copy_n(input, frames, signal.begin());

    if (block.HasFeedback())
    {
        const std::span<float> delayed = block.leading;
        const auto gain = static_cast<float>(block.feedback.start);
        delay_.Peek(delayed);
        if (block.feedback.moving)
            AddRamped(signal, delayed, gain, static_cast<float>(block.feedback.step));
        else
            AddScaled(signal.data(), delayed.data(), frames, gain);
    }
    if (block.prefiltering && canAlias_)
    {
        for (YIIRFilterState& state : prefilterStates_)
        {
            for (float& sample : signal)
                sample = static_cast<float>(state.ProcessSample(prefilter_, sample)) + kDenormalGuard;
        }
    }

    ProcessFilterPair(block.network, quadrature_, signal, block.lagging, block.leading);

    // Each frame's shifted sample takes the place of its lagging part, and the block goes into the delay at once.
    const YWaveTable::Reader shape = block.shape.GetReader();
    const std::span<float> shifted = block.lagging;
    double phase = phase_;
    for (int i = 0; i < frames; ++i)
    {
        const double sample = Shift(shape, {block.lagging[i], block.leading[i]}, phase, increment_);
        shifted[i] = static_cast<float>(sample);
        output[i] = Mix(input[i], sample, block.mix.At(i));
    }
    phase_ = phase;
    delay_.Write(shifted);
}

inline double ShifterChannel::Shift(const YWaveTable::Reader& shape, QuadratureSample split, double& phase,
                                    double increment) noexcept
{
    const double shifted =
        split.leading * double{shape(phase)} + split.lagging * double{shape(phase + kQuarterCycle)} + kDenormalGuard;
    phase += increment;
    return shifted;
}

inline float ShifterChannel::Mix(float dry, double shifted, double mix) noexcept
{
    return static_cast<float>((1.0 - mix) * dry + mix * shifted);
}
