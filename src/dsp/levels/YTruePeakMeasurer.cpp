/*
 * Raises the sample rate by a whole factor, through zero-stuffing and a low-pass, and takes the
 * largest magnitude of the result. Prepare() picks the factor and designs the filter; Process()
 * then feeds the samples in chunks through the block of their channel. A factor of 1 bypasses the
 * filter.
 */
#include "dsp/levels/YTruePeakMeasurer.h"

#include "dsp/filters/YOversampler.h"
#include "dsp/primitives/FloatArrays.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kLowestMeasuringRate = 192000.0;
constexpr size_t kChunkLength = 256; ///< input samples that are measured at a time

float GetPeak(std::span<const float> samples) noexcept
{
    return MaxAbs(samples.data(), static_cast<int>(samples.size()));
}
} // namespace

void YTruePeakMeasurer::Prepare(double sampleRate)
{
    factor_ = 1;
    // Negated so that a NaN rate ends here too, with the factor left at 1.
    if (!(sampleRate >= 1.0 && sampleRate < kLowestMeasuringRate))
        return;

    // 44100 Hz gives 4.35, rounded up to 5, so the filter runs at 220500 Hz.
    const int factor = static_cast<int>(std::ceil(kLowestMeasuringRate / std::round(sampleRate)));
    filter_.Design(static_cast<float>(sampleRate * kAudibleBandShare), static_cast<float>(factor * sampleRate),
                   filter_.GetMaxTapCount());
    for (YFFTBlockBuffer& channel : channels_)
        channel.Reset(kFilterBlockLength);
    // Set last: if an allocation above throws, Process() still bypasses the filter.
    factor_ = factor;
}

float YTruePeakMeasurer::Process(int channel, std::span<const float> samples) noexcept
{
    if (factor_ == 1)
        return GetPeak(samples);

    float peak = 0.0f;
    while (!samples.empty())
    {
        // The raised samples go straight into the filter's block.
        const std::span<const float> chunk = samples.first(std::min(samples.size(), kChunkLength));
        const int factor = factor_;
        peak = std::max(peak, filter_.ProcessPeakWritten(channels_[channel], chunk.size() * factor,
                                                         [chunk, factor](size_t first, std::span<float> raised) {
                                                             UpsampleZeroStuff(chunk, factor, first, raised);
                                                         }));
        samples = samples.subspan(chunk.size());
    }
    return peak;
}
