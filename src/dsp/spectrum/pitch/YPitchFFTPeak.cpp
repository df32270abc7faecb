#include "dsp/spectrum/pitch/YPitchFFTPeak.h"

#include "dsp/primitives/DenormalGuard.h"
#include "dsp/primitives/PhaseVocoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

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

/// The chains that one smoothing pass runs side by side.
constexpr int kSmoothingChains = 8;

/// The bits of a float's significand, and one more, which a chain's made-up start must have shrunk by.
constexpr double kForgottenBits = 25.0;

/// One smoothing pass over `count` values that lie `stride` floats apart: y = (weight x + memory y) + kDenormalGuard,
/// with y = 0 before the first value, and `memory` between 0 and 1, both excluded. The offset against denormals comes
/// last, as the envelope's formula has it. `output` must not overlap `input`.
///
/// Each value waits for the one before it, so the values are cut into chunks that run side by side. Every chunk after
/// the first starts from 0 a little before its first value, and what that start was shrinks by the memory with every
/// step, so near its first value the true chain from the chunk before meets the guessed one bit for bit; from there on
/// the two are the same sums. Only until they meet is the true chain run again, and if they never do, it runs to the
/// end of the chunk: the result is always that of one pass from the first value to the last.
void SmoothOnce(const float* input, float* output, int count, std::ptrdiff_t stride, float weight,
                float memory) noexcept
{
    const auto next = [=](float smoothed, int at) {
        return (weight * input[at * stride] + memory * smoothed) + kDenormalGuard;
    };

    // The last chunk also takes the values that do not divide evenly.
    const int chunk = count / kSmoothingChains;
    const auto chunkEnd = [&](int index) { return index + 1 == kSmoothingChains ? count : (index + 1) * chunk; };
    const int warmUp = std::min(chunk, static_cast<int>(std::ceil(kForgottenBits / -std::log2(memory))));

    std::array<float, kSmoothingChains> guessed{};
    for (int step = 0; step < warmUp; ++step)
    {
#pragma GCC unroll 8
        for (int index = 1; index < kSmoothingChains; ++index)
            guessed[index] = next(guessed[index], index * chunk - warmUp + step);
    }
    for (int step = 0; step < chunk; ++step)
    {
#pragma GCC unroll 8
        for (int index = 0; index < kSmoothingChains; ++index)
        {
            const int at = index * chunk + step;
            guessed[index] = next(guessed[index], at);
            output[at * stride] = guessed[index];
        }
    }
    for (int at = kSmoothingChains * chunk; at < count; ++at)
    {
        guessed.back() = next(guessed.back(), at);
        output[at * stride] = guessed.back();
    }

    float smoothed = guessed.front();
    for (int index = 1; index < kSmoothingChains; ++index)
    {
        const int end = chunkEnd(index);
        for (int at = index * chunk; at < end; ++at)
        {
            smoothed = next(smoothed, at);
            if (std::bit_cast<std::uint32_t>(smoothed) == std::bit_cast<std::uint32_t>(output[at * stride]))
            {
                smoothed = output[(end - 1) * stride];
                break;
            }
            output[at * stride] = smoothed;
        }
    }
}
} // namespace

YPitchFFTPeak::YPitchFFTPeak() : YPitchFFTBase(kMaxFrameSize)
{
    Prepare(sampleRate_, {});
}

void YPitchFFTPeak::Prepare(double sampleRate, Settings settings)
{
    sampleRate_ = sampleRate;
    settings.frameSize = std::min(settings.frameSize, kMaxFrameSize);
    Configure(settings);
    envelope_.resize(GetFrameSize() / 2);
    smoothingWork_.resize(GetFrameSize() / 2);
    peakWords_.resize(GetFrameSize() / 2 / 64 + 1);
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

void YPitchFFTPeak::CopyFrom(const YPitchFFTPeak& other)
{
    // Buffers of one size, and peaks within what preparing reserved, take no new memory.
    YAudioFFTProcessor::CopyFrom(other);
    YPitchFFTBase::operator=(other);
    detectsPitch = other.detectsPitch;
    sampleRate_ = other.sampleRate_;
    detectedFrequency_ = other.detectedFrequency_;
    largestMagnitude_ = other.largestMagnitude_;
    peaks_ = other.peaks_;
    envelope_ = other.envelope_;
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
    // About one bin in five is a peak, in no order that a jump could learn, so the peaks are marked in bits first and
    // then visited alone. Bins 0, 1 and the last two have no two neighbours on each side.
    constexpr int kFirstBin = 2;
    constexpr int kWordBits = 64;
    peaks_.clear();
    const int count = GetBinCount() - 2 * kFirstBin;
    if (count <= 0)
        return;

    PhaseVocoderMarkPeaks(GetMagnitudes().data(), kFirstBin, count, peakWords_.data());
    for (int word = 0; word * kWordBits < count; ++word)
    {
        for (std::uint64_t peaks = peakWords_[word]; peaks != 0; peaks &= peaks - 1)
            AddPeak(kFirstBin + word * kWordBits + std::countr_zero(peaks));
    }
}

void YPitchFFTPeak::AddPeak(int bin) noexcept
{
    int firstBin = 1;
    if (!peaks_.empty())
    {
        firstBin = FindValley(GetMagnitudes(), peaks_.back().bin + 1, bin);
        peaks_.back().endBin = firstBin;
    }
    peaks_.push_back({bin, firstBin, GetBinCount()});
}

void YPitchFFTPeak::ComputeEnvelope() noexcept
{
    const auto count = static_cast<int>(envelope_.size());
    const auto last = static_cast<std::ptrdiff_t>(count) - 1;
    std::span<const float> source = GetMagnitudes();
    for (const float memory : {0.7f, 0.5f, 0.3f})
    {
        SmoothOnce(source.data() + last, smoothingWork_.data() + last, count, -1, 1.0f - memory, memory);

        // Upwards both terms have the same weight; the sound of the formant correction depends on it.
        SmoothOnce(smoothingWork_.data(), envelope_.data(), count, 1, memory, memory);
        source = envelope_;
    }
}
