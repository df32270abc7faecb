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
    block_.assign(2 * blockLength, 0.0f);
    response_.assign(2 * blockLength, 0.0f);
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
        const std::span<float> block = channel.GetBlock();
        const auto count = static_cast<int>(std::min(rest.size(), block.size() - channel.fill_));
        float* const waiting = block.data() + channel.fill_;
        VecCopyF32(rest.data(), frame_.data(), count);
        VecCopyF32(waiting, rest.data(), count);
        VecCopyF32(frame_.data(), waiting, count);
        rest = rest.subspan(count);
        channel.fill_ += count;
        if (channel.fill_ == block.size())
            FilterBlock(channel);
    }
}

float YFIRLowPass::ProcessPeak(YFFTBlockBuffer& channel, std::span<const float> input) noexcept
{
    return ProcessPeakWritten(channel, input.size(), [input](size_t first, std::span<float> samples) {
        VecCopyF32(input.data() + first, samples.data(), static_cast<int>(samples.size()));
    });
}

float YFIRLowPass::MeasurePeak(std::span<const float> samples) noexcept
{
    return MaxAbs(samples.data(), static_cast<int>(samples.size()));
}

void YFIRLowPass::FilterBlock(YFFTBlockBuffer& channel) noexcept
{
    // The block is its own padded frame, and the response of the last one lies in the upper half of its frame.
    const std::span<float> block = channel.GetBlock();
    const auto length = static_cast<int>(block.size());
    transform_.Convolve(channel.block_, frame_, spectrum_);
    VecAddF32(frame_.data(), channel.response_.data() + length, block.data(), length);
    std::swap(frame_, channel.response_);
    channel.fill_ = 0;
}
