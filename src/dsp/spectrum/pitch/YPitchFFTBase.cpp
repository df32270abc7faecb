#include "dsp/spectrum/pitch/YPitchFFTBase.h"

#include "core/math/Rounding.h"
#include "dsp/primitives/PhaseVocoder.h"
#include "dsp/primitives/Vector.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace
{
constexpr double kTurn = 2.0 * std::numbers::pi;

constexpr float kQuietestPeak = 1.0f;
constexpr float kLowerComponentShare = 0.01f; ///< of the strongest peak, from which a lower one may be the fundamental
constexpr float kLowerOctaveShare = 0.1f;     ///< of the candidate, from which the octave below it wins
constexpr int kHighestHarmonic = 4;

/// Of the strongest bin, below which a bin holds only the leakage of other tones: its phase follows theirs, and
/// a tone above the search would pass for a fundamental in it.
constexpr float kLeakageShare = 1e-3f;

/// The smallest and the largest value, as std::ranges::minmax() gives them. Its comparisons are hard to predict on a
/// noisy spectrum; the vector kernel finds the same numbers whenever there is no NaN, and the sign of a zero floor
/// decides no comparison.
std::pair<float, float> FindRange(std::span<const float> values) noexcept
{
    if (std::ranges::any_of(values, [](float value) { return std::isnan(value); }))
    {
        const auto [smallest, largest] = std::ranges::minmax(values);
        return {smallest, largest};
    }
    float smallest = 0.0f;
    float largest = 0.0f;
    VecMinMaxF32(values.data(), static_cast<std::int32_t>(values.size()), &smallest, &largest);
    return {smallest, largest};
}
} // namespace

YPitchFFTBase::YPitchFFTBase(int largestFrame) : largestBinCount_(std::clamp(largestFrame, 2, kMaxFrameSize) / 2)
{
    for (std::vector<float>* values : {&magnitudes_, &phases_, &work_})
        values->resize(largestBinCount_);
    for (std::vector<double>* values : {&frequencies_, &previousPhases_})
        values->resize(largestBinCount_);
}

void YPitchFFTBase::SetAnalysis(int frameSize, int hop, double sampleRate) noexcept
{
    const int bins = std::clamp(frameSize / 2, 1, largestBinCount_);
    magnitudes_.resize(bins);
    phases_.resize(bins);
    work_.resize(bins);
    frequencies_.resize(bins);
    previousPhases_.assign(bins, 0.0);

    const auto binOf = [&](double frequency) {
        return std::clamp(TruncateToInt(frameSize * frequency / sampleRate), 0, bins - 1);
    };
    lowestBin_ = binOf(kLowestFundamental);
    highestBin_ = binOf(kHighestFundamental);
    phaseAdvance_ = kTurn * hop / frameSize;
    binWidth_ = sampleRate / frameSize;
}

void YPitchFFTBase::AnalysePhases(std::span<const float> spectrum, int firstBin, int endBin) noexcept
{
    VecMagnitudeC32(spectrum.data(), magnitudes_.data(), GetBinCount());

    // Phases only where they are needed, from and to a multiple of the phase kernel's group width, so that every
    // phase has the bits that a whole spectrum would give it.
    constexpr int kPhaseGroup = 4;
    endBin = std::min(endBin, GetBinCount());
    const int phasesFrom = firstBin - firstBin % kPhaseGroup;
    const int phasesTo = std::min((endBin + kPhaseGroup - 1) / kPhaseGroup * kPhaseGroup, GetBinCount());
    if (phasesFrom < phasesTo)
    {
        constexpr int kFloatsPerBin = 2;
        VecPhaseC32(spectrum.data() + kFloatsPerBin * phasesFrom, phases_.data() + phasesFrom, phasesTo - phasesFrom);
    }

    if (firstBin < endBin)
    {
        PhaseVocoderFrequencies({phases_.data(), previousPhases_.data(), frequencies_.data()}, firstBin,
                                endBin - firstBin, phaseAdvance_, binWidth_);
    }
}

int YPitchFFTBase::FindFundamentalBin() noexcept
{
    const auto [smallest, largest] = FindRange(magnitudes_);
    if (largest < kQuietestPeak)
        return -1;

    std::ranges::copy(magnitudes_, work_.begin());
    IsolatePeaks(smallest, highestBin_);
    const int peak = FindStrongestBin(lowestBin_, highestBin_);

    int first = lowestBin_;
    if (peak > lowestBin_)
    {
        // The bin next to the peak belongs to it.
        const float strongestBelow = peak - 1 > lowestBin_ ? work_[FindStrongestBin(lowestBin_, peak - 1)] : 0.0f;
        const float threshold = kLowerComponentShare * work_[peak];
        if (strongestBelow >= threshold)
            first = MultiplyHarmonics(peak, threshold);
    }
    const int fundamental = PreferLowerOctave(FindStrongestBin(first, highestBin_));
    return magnitudes_[fundamental] >= kLeakageShare * largest ? fundamental : -1;
}

/// Lowers the falling flanks on both sides of every local maximum to the floor, at least below `end`.
void YPitchFFTBase::IsolatePeaks(float floor, int end) noexcept
{
    const auto lowerFlank = [&](int peak, int direction) {
        int bin = peak + direction;
        for (float inner = work_[peak]; bin >= 1 && bin < GetBinCount() && work_[bin] < inner; bin += direction)
            inner = std::exchange(work_[bin], floor);
        return bin;
    };

    const int mayStopAfter = std::max(end, 1);
    for (int bin = 1; bin < GetBinCount() - 1;)
    {
        // Values only fall, and none below the floor. Once the scan has passed two bins of which the upper is no
        // larger, no flank of a later peak reaches below them, so the bins below `end` are final.
        if (bin > mayStopAfter && work_[bin - 1] <= work_[bin - 2])
            break;
        if (work_[bin] > work_[bin - 1] && work_[bin] > work_[bin + 1])
        {
            lowerFlank(bin, -1);
            bin = lowerFlank(bin, +1);
        }
        else
        {
            ++bin;
        }
    }
}

/// Makes the work array the harmonic product spectrum and returns the lowest bin that reaches the threshold.
int YPitchFFTBase::MultiplyHarmonics(int peak, float threshold) noexcept
{
    std::ranges::copy(magnitudes_, work_.begin());
    int first = peak;
    for (int bin = peak - 1; bin >= lowestBin_; --bin)
    {
        if (work_[bin] >= threshold)
            first = bin;
        else
            work_[bin] = 0.0f;
    }

    int bin = first;
    for (; kHighestHarmonic * bin < GetBinCount(); ++bin)
    {
        for (int harmonic = 2; harmonic <= kHighestHarmonic; ++harmonic)
            work_[bin] *= magnitudes_[harmonic * bin];
    }
    std::fill(work_.begin() + bin, work_.end(), 0.0f);
    return first;
}

int YPitchFFTBase::FindStrongestBin(int first, int end) const noexcept
{
    if (end <= first)
        return first;
    return static_cast<int>(std::max_element(work_.begin() + first, work_.begin() + end) - work_.begin());
}

int YPitchFFTBase::PreferLowerOctave(int bin) const noexcept
{
    if (bin < 2 * lowestBin_)
        return bin;

    const int half = bin / 2;
    for (const int candidate : {half, half + 1, half - 1})
    {
        if (candidate >= 0 && candidate < GetBinCount() && work_[candidate] >= kLowerOctaveShare * work_[bin])
            return candidate;
    }
    return bin;
}
