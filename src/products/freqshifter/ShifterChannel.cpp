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
    for (int i = 0; i < std::ssize(output); ++i)
    {
        double sample = delay_.GetOldest() * block.feedback.At(i) + input[i];
        if (filtering)
        {
            for (YIIRFilterState& state : prefilterStates_)
                sample = state.ProcessSample(prefilter_, sample);
        }
        const QuadratureSample split = ProcessFilterPair(block.network, quadrature_, sample);
        output[i] = ShiftAndMix(block.shape, split, input[i], block.mix.At(i));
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
    for (int i = 0; i < frames; ++i)
        output[i] = ShiftAndMix(block.shape, {block.lagging[i], block.leading[i]}, input[i], block.mix.At(i));
}

inline float ShifterChannel::ShiftAndMix(const YSignalGenerator& shape, QuadratureSample split, float dry,
                                         double mix) noexcept
{
    const double shifted = split.leading * shape.GetValue(phase_) +
                           split.lagging * shape.GetValue(phase_ + kQuarterCycle) + kDenormalGuard;
    phase_ += increment_;
    delay_.Write(static_cast<float>(shifted));
    return static_cast<float>((1.0 - mix) * dry + mix * shifted);
}
