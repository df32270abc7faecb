#include "dsp/spectrum/pitch/YPitchFFTPeak.h"

#include "dsp/primitives/DenormalGuard.h"

#include <algorithm>

namespace
{
/// The first bin of the smallest magnitude from `first` to before `end`, as std::min_element() finds it, but with the
/// smallest value kept at hand: read again through the position of the last one, it would make each step wait for
/// the load of the step before.
int FindValley(std::span<const float> magnitudes, int first, int end) noexcept
{
    if (first >= end)
        return end;
    int valley = first;
    float smallest = magnitudes[first];
    for (int bin = first + 1; bin < end; ++bin)
    {
        if (magnitudes[bin] < smallest)
        {
            smallest = magnitudes[bin];
            valley = bin;
        }
    }
    return valley;
}
} // namespace

YPitchFFTPeak::YPitchFFTPeak()
{
    Prepare(sampleRate_, {});
}

void YPitchFFTPeak::Prepare(double sampleRate, Settings settings)
{
    sampleRate_ = sampleRate;
    settings.frameSize = std::min(settings.frameSize, kMaxFrameSize);
    Configure(settings);
    envelope_.resize(GetFrameSize() / 2);
    peaks_.reserve(GetFrameSize() / 2);
    Reset();
}

void YPitchFFTPeak::Reset() noexcept
{
    YAudioFFTProcessor::Reset();
    RestartAnalysis();
}

void YPitchFFTPeak::RestartAnalysis() noexcept
{
    SetAnalysis(GetFrameSize(), GetHop(), sampleRate_);
}

void YPitchFFTPeak::AnalyseFrame(std::span<const float> spectrum) noexcept
{
    AnalysePhases(spectrum, 1, GetBinCount());
    if (detectsPitch)
        DetectPitch();
    FindPeaks();
    largestMagnitude_ = std::ranges::max(GetMagnitudes());
    ComputeEnvelope();
}

void YPitchFFTPeak::DetectPitch() noexcept
{
    const int bin = FindFundamentalBin();
    if (bin <= 0)
        return;

    const double frequency = GetFrequencies()[bin];
    if (frequency >= kLowestFundamental && frequency <= kHighestFundamental)
        detectedFrequency_ = frequency;
}

void YPitchFFTPeak::FindPeaks() noexcept
{
    const std::span<const float> magnitudes = GetMagnitudes();
    peaks_.clear();
    for (int bin = 2; bin < GetBinCount() - 2; ++bin)
    {
        const float neighbours =
            std::max({magnitudes[bin - 2], magnitudes[bin - 1], magnitudes[bin + 1], magnitudes[bin + 2]});
        if (!(magnitudes[bin] > neighbours))
            continue;

        int firstBin = 1;
        if (!peaks_.empty())
        {
            firstBin = FindValley(magnitudes, peaks_.back().bin + 1, bin);
            peaks_.back().endBin = firstBin;
        }
        peaks_.push_back({bin, firstBin, GetBinCount()});
    }
}

void YPitchFFTPeak::ComputeEnvelope() noexcept
{
    // Each pass is one chain of dependent sums, so the offset against denormals is added to the new term, off the
    // chain: that is a third quicker and differs from adding it last by at most the last bit.
    std::ranges::copy(GetMagnitudes(), envelope_.begin());
    for (const float memory : {0.7f, 0.5f, 0.3f})
    {
        float smoothed = 0.0f;
        for (auto value = envelope_.rbegin(); value != envelope_.rend(); ++value)
        {
            smoothed = ((1.0f - memory) * *value + kDenormalGuard) + memory * smoothed;
            *value = smoothed;
        }

        // Upwards both terms have the same weight; the sound of the formant correction depends on it.
        smoothed = 0.0f;
        for (float& value : envelope_)
        {
            smoothed = (memory * value + kDenormalGuard) + memory * smoothed;
            value = smoothed;
        }
    }
}
