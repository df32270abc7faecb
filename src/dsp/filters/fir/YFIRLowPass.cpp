#include "dsp/filters/fir/YFIRLowPass.h"

#include "dsp/filters/DesignFrequency.h"
#include "dsp/primitives/FloatArrays.h"
#include "dsp/primitives/Vector.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace
{
using std::numbers::pi;

/// Kaiser's estimate of the taps that a transition of that width needs, made odd and limited.
int CountNeededTaps(double transitionWidth, double sampleRate, int limit)
{
    constexpr double kAttenuation = 180.0;
    if (!(transitionWidth > 0.0))
        return limit;
    const double estimate = kAttenuation / (2.285 * 2.0 * pi * transitionWidth / sampleRate);
    return static_cast<int>(std::min<double>(estimate, limit)) | 1;
}
} // namespace

void YFFTBlockBuffer::Reset(int blockLength)
{
    block_.assign(blockLength, 0.0f);
    overlap_.assign(blockLength, 0.0f);
    fill_ = 0;
}

YFIRLowPass::YFIRLowPass(int blockLength) : taps_(blockLength + 1), spectrum_(2 * blockLength), frame_(2 * blockLength)
{
    transform_.SetSize(2 * blockLength);
}

void YFIRLowPass::Design(float cutoff, float sampleRate, int tapCount, double transitionWidth, bool windowed)
{
    const int length = std::clamp(tapCount | 1, 1, GetMaxTapCount());
    const int needed = CountNeededTaps(transitionWidth, sampleRate, length);
    const float bandwidth =
        2.0f * static_cast<float>(YAudioFilters::LimitDesignFrequency(cutoff, sampleRate)) / sampleRate;

    std::ranges::fill(taps_, 0.0f);
    const std::span<float> used = std::span(taps_).subspan((length - needed) / 2, needed);
    const int centre = needed / 2;
    used[centre] = bandwidth;
    for (int distance = 1; distance <= centre; ++distance)
    {
        const auto tap = static_cast<float>(std::sin(distance * double{bandwidth} * pi) / (distance * pi));
        used[centre - distance] = tap;
        used[centre + distance] = tap;
    }

    if (windowed && needed > 1)
    {
        // A window peaks at half its length. One tap shorter than the taps, it peaks on the sinc's middle tap, and the
        // last tap takes the first one's value by symmetry: the taps stay symmetric and the phase linear.
        const int windowLength = needed - 1;
        if (window_.GetLength() != windowLength)
            window_.Create(windowLength, YSignalWindowType::Kaiser);
        window_.Apply(used.first(windowLength), used.first(windowLength));
        used[windowLength] *= window_.GetValues()[0];
    }
    ComputeSpectrum();
}

void YFIRLowPass::ComputeSpectrum() noexcept
{
    std::fill(std::ranges::copy(taps_, spectrum_.begin()).out, spectrum_.end(), 0.0f);
    transform_.Forward(spectrum_);
}

void YFIRLowPass::Process(YFFTBlockBuffer& channel, std::span<const float> input, std::span<float> output) noexcept
{
    if (input.data() != output.data())
        std::ranges::copy(input, output.begin());

    for (std::span<float> rest = output.first(input.size()); !rest.empty();)
    {
        // The new samples change places with filtered ones that are due to leave. The frame is free between blocks.
        const auto count = static_cast<int>(std::min(rest.size(), channel.block_.size() - channel.fill_));
        float* const waiting = channel.block_.data() + channel.fill_;
        VecCopyF32(rest.data(), frame_.data(), count);
        VecCopyF32(waiting, rest.data(), count);
        VecCopyF32(frame_.data(), waiting, count);
        rest = rest.subspan(count);
        channel.fill_ += count;
        if (channel.fill_ == channel.block_.size())
            FilterBlock(channel);
    }
}

float YFIRLowPass::ProcessPeak(YFFTBlockBuffer& channel, std::span<const float> input) noexcept
{
    float peak = 0.0f;
    for (std::span<const float> rest = input; !rest.empty();)
    {
        // The filtered samples that are due to leave are only measured before the new ones take their places.
        const auto count = static_cast<int>(std::min(rest.size(), channel.block_.size() - channel.fill_));
        float* const waiting = channel.block_.data() + channel.fill_;
        peak = std::max(peak, MaxAbs(waiting, count));
        VecCopyF32(rest.data(), waiting, count);
        rest = rest.subspan(count);
        channel.fill_ += count;
        if (channel.fill_ == channel.block_.size())
            FilterBlock(channel);
    }
    return peak;
}

void YFIRLowPass::FilterBlock(YFFTBlockBuffer& channel) noexcept
{
    const auto length = static_cast<int>(channel.block_.size());
    VecCopyF32(channel.block_.data(), frame_.data(), length);
    VecZeroF32(frame_.data() + length, length);
    transform_.Convolve(frame_, spectrum_);

    VecAddF32(frame_.data(), channel.overlap_.data(), channel.block_.data(), length);
    VecCopyF32(frame_.data() + length, channel.overlap_.data(), length);
    channel.fill_ = 0;
}
