/*
 * Raises a block to the higher rate by zero-stuffing and filtering, then filters the effect's
 * result and keeps one sample in every `factor`. Both directions share one filter design, FIR or
 * IIR, while each has its own memory that runs on from block to block. Configure() comes first, as
 * Reserve() and Upsample() size their buffers by the factor it stores.
 */
#include "dsp/filters/YOversampler.h"

#include "dsp/primitives/DenormalGuard.h"
#include "dsp/primitives/Vector.h"

#include <algorithm>

namespace
{
constexpr double kFIRCutoffShare = 0.49; ///< of the host's sample rate

/// High rates need a longer filter for the same transition width in Hz.
int GetFIRBlockLength(const YOversampler::Settings& settings) noexcept
{
    constexpr double kHighRate = 200000.0;
    return settings.factor * settings.hostSampleRate > kHighRate ? 2048 : 512;
}
} // namespace

void UpsampleZeroStuff(std::span<const float> input, std::span<float> output, int factor) noexcept
{
    UpsampleZeroStuff(input, factor, 0, output.first(input.size() * factor));
}

void UpsampleZeroStuff(std::span<const float> input, int factor, size_t first, std::span<float> output) noexcept
{
    VecSetF32(kDenormalGuard, output.data(), static_cast<int>(output.size()));
    const auto step = static_cast<size_t>(factor);
    // Rounds up: with a factor of 4 and `first` at 6, input sample 2 is the first to land, at
    // index 8 - 6 = 2.
    size_t i = (first + step - 1) / step; ///< the first input sample that lands in `output`
    for (size_t at = i * step - first; at < output.size(); at += step, ++i)
        output[at] = (input[i] + kDenormalGuard) * static_cast<float>(factor);
}

// At a factor of 4 and 44.1 kHz the block is 512 long, so the latency is 3 * 512 / 4 = 384 host
// samples.
int YOversampler::Settings::GetLatency() const noexcept
{
    // Each direction waits for one block and then for the centre tap, half a block further.
    return factor > 1 && highQuality ? 3 * GetFIRBlockLength(*this) / factor : 0;
}

void YOversampler::Configure(const Settings& settings)
{
    settings_ = settings;
    settings_.factor = std::max(settings.factor, 1);
    if (settings_.factor == 1)
        return;

    const double rate = settings.factor * settings.hostSampleRate;
    if (settings.highQuality)
    {
        const int blockLength = GetFIRBlockLength(settings);
        // A filter of the right block length is kept and only redesigned, which spares setting up
        // its transform again.
        if (!fir_ || fir_->GetBlockLength() != blockLength)
            fir_.emplace(blockLength);
        fir_->Design(static_cast<float>(kFIRCutoffShare * settings.hostSampleRate), static_cast<float>(rate),
                     fir_->GetMaxTapCount());
        up_.fir.Reset(blockLength);
        down_.fir.Reset(blockLength);
    }
    else
    {
        YAudioFilters::DesignLowPassCascade(iir_, kAudibleBandShare * settings.hostSampleRate, rate);
        up_.iir.Prepare(iir_);
        down_.iir.Prepare(iir_);
    }
}

void YOversampler::Reserve(int frames)
{
    // Counts with the current factor, so a larger one set later needs another call.
    const size_t count = static_cast<size_t>(std::max(frames, 0)) * settings_.factor;
    upsampled_.reserve(count);
    oversampledOutput_.reserve(count);
}

void YOversampler::Upsample(std::span<const float> input)
{
    upsampled_.resize(input.size() * settings_.factor);
    UpsampleZeroStuff(input, upsampled_, settings_.factor);
    RemoveImages(up_, upsampled_);
    oversampledOutput_.assign(upsampled_.size(), 0.0f);
}

void YOversampler::Downsample(std::span<float> output, bool add)
{
    RemoveImages(down_, oversampledOutput_);
    // Stops at the shorter of the two, so a longer `output` keeps its remaining samples as they
    // were.
    const size_t count = std::min(output.size(), oversampledOutput_.size() / settings_.factor);
    for (size_t i = 0; i < count; ++i)
    {
        const float sample = oversampledOutput_[i * settings_.factor];
        output[i] = add ? output[i] + sample : sample;
    }
}

void YOversampler::RemoveImages(Path& path, std::span<float> samples)
{
    // Configure() designs no filter for a factor of 1, so the samples must pass unfiltered.
    if (settings_.factor == 1)
        return;
    if (settings_.highQuality)
        fir_->Process(path.fir, samples, samples);
    else
        YAudioFilters::ProcessCascade(iir_, path.iir, samples, samples);
}
