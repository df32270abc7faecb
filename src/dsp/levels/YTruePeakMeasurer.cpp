#include "dsp/levels/YTruePeakMeasurer.h"

#include "dsp/filters/YOversampler.h"
#include "dsp/primitives/FloatArrays.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kLowestMeasuringRate = 192000.0;
constexpr size_t kChunkLength = 256; ///< input samples that are raised at a time

float GetPeak(std::span<const float> samples) noexcept
{
    return MaxAbs(samples.data(), static_cast<int>(samples.size()));
}
} // namespace

void YTruePeakMeasurer::Prepare(double sampleRate)
{
    factor_ = 1;
    if (!(sampleRate >= 1.0 && sampleRate < kLowestMeasuringRate))
        return;

    const int factor = static_cast<int>(std::ceil(kLowestMeasuringRate / std::round(sampleRate)));
    filter_.Design(static_cast<float>(sampleRate * kAudibleBandShare), static_cast<float>(factor * sampleRate),
                   filter_.GetMaxTapCount());
    for (YFFTBlockBuffer& channel : channels_)
        channel.Reset(kFilterBlockLength);
    upsampled_.resize(kChunkLength * factor);
    factor_ = factor;
}

float YTruePeakMeasurer::Process(int channel, std::span<const float> samples) noexcept
{
    if (factor_ == 1)
        return GetPeak(samples);

    float peak = 0.0f;
    while (!samples.empty())
    {
        const size_t count = std::min(samples.size(), kChunkLength);
        const std::span<float> raised = std::span(upsampled_).first(count * factor_);
        UpsampleZeroStuff(samples.first(count), raised, factor_);
        peak = std::max(peak, filter_.ProcessPeak(channels_[channel], raised));
        samples = samples.subspan(count);
    }
    return peak;
}
