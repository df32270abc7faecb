/*
 * Turns a stream into a pitch: Process() lowers the rate if needed and feeds the base reader,
 * which calls OnSpectrum() for each full frame. An estimate then has to pass the magnitude gate,
 * the frequency range and IsStable() before UpdatePitch() moves the pitch towards it. A frame that
 * fails leaves the pitch as it was.
 */
#include "dsp/spectrum/pitch/YPitchDetectorFFT.h"

#include "core/math/Rounding.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
constexpr double kDefaultOverlap = 0.5;

/// An estimate continues a run while it lies between these multiples of the one before.
constexpr double kLowestStableRatio = 0.8;
constexpr double kHighestStableRatio = 1.25;

/// Lowered samples that Process() hands on at a time.
constexpr size_t kLoweredPiece = 256;

int ChooseDecimation(double sampleRate) noexcept
{
    // At 192000 Hz the quotient 4.35 gives factor 4 and an analysis rate of 48000 Hz; at 48000 Hz
    // the factor stays 1.
    const double factor = std::floor(sampleRate / YPitchDetectorFFT::kLowestAnalysisRate);
    // Written as a negation so that NaN also ends here, before the conversion to int.
    if (!(factor >= 2.0))
        return 1;
    return factor < YBoxDecimator::kMaxFactor ? static_cast<int>(factor) : YBoxDecimator::kMaxFactor;
}
} // namespace

YPitchDetectorFFT::YPitchDetectorFFT()
{
    // Differs from the initial overlap_ of 0, so SetOverlap() does not return early and the whole
    // setup runs.
    SetOverlap(kDefaultOverlap);
}

void YPitchDetectorFFT::SetSampleRate(double sampleRate) noexcept
{
    sampleRate_ = sampleRate;
    // The factor comes first, because GetAnalysisRate() divides by it and the steps below depend
    // on that rate.
    decimator_.SetFactor(ChooseDecimation(sampleRate));
    pitch_ = 0.0;
    lastEstimate_ = 0.0;
    framesLeft_ = 0;
    UpdateStabilization();
    analysis_.SetAnalysis(GetFrameSize(), GetHop(), GetAnalysisRate());
}

void YPitchDetectorFFT::Process(std::span<const float> samples)
{
    const int factor = decimator_.GetFactor();
    if (factor == 1)
        return YAudioFFTReader::Process(samples);

    std::array<float, kLoweredPiece + 1> lowered;
    while (!samples.empty())
    {
        // A piece completes at most kLoweredPiece lowered samples, whatever the phase of the
        // decimator, so the array always has room.
        const size_t count = std::min(samples.size(), kLoweredPiece * factor);
        YAudioFFTReader::Process(decimator_.Process(samples.first(count), lowered));
        samples = samples.subspan(count);
    }
}

void YPitchDetectorFFT::SetOverlap(double overlap)
{
    if (overlap == overlap_)
        return;
    overlap_ = overlap;
    // The hop must be set before SetSampleRate() derives the frame counts and the phase advance
    // from it.
    Configure(kFrameSize, overlap);
    SetSampleRate(sampleRate_);
}

void YPitchDetectorFFT::SetStabilityTime(double seconds) noexcept
{
    stabilityTime_ = seconds;
    UpdateStabilization();
}

void YPitchDetectorFFT::SetSmoothing(double smoothing) noexcept
{
    smoothing_ = smoothing;
}

void YPitchDetectorFFT::UpdateStabilization() noexcept
{
    // At 44100 Hz with a hop of 2048, 0.1 s is 2.15 frames, rounded to 2. A result of 0 switches
    // the check off.
    stableFrames_ = std::max(RoundHalfUpToInt(GetAnalysisRate() / GetHop() * stabilityTime_), 0);
}

void YPitchDetectorFFT::OnSpectrum(std::span<const float> spectrum)
{
    // Also computes the magnitudes that the gate reads, so it has to run first.
    analysis_.AnalysePhases(spectrum, analysis_.GetLowestBin(), analysis_.GetHighestBin());
    if (magnitudeGate > 0.0 && std::ranges::max(analysis_.GetMagnitudes()) < analysis_.GetBinCount() * magnitudeGate)
        return;

    const int bin = analysis_.FindFundamentalBin();
    if (bin <= 0)
        return;

    const double estimate = analysis_.GetFrequencies()[bin];
    if (estimate >= lowestFrequency && estimate <= highestFrequency && IsStable(estimate))
        UpdatePitch(estimate);
}

bool YPitchDetectorFFT::IsStable(double estimate) noexcept
{
    if (stableFrames_ == 0)
        return true;

    // Compares with the previous estimate, not with the start of the run, so a slow glide does not
    // break it.
    const bool continuesRun =
        estimate >= kLowestStableRatio * lastEstimate_ && estimate <= kHighestStableRatio * lastEstimate_;
    lastEstimate_ = estimate;
    if (continuesRun && --framesLeft_ > 0)
        return false;
    // With 2 stable frames, a steady tone is refused twice and accepted at the third estimate,
    // then at every second one. An estimate that breaks the run starts a new count.
    framesLeft_ = stableFrames_;
    return continuesRun;
}

void YPitchDetectorFFT::UpdatePitch(double estimate) noexcept
{
    // Below 1 Hz there is no pitch yet to move from, so the estimate is taken at once.
    if (smoothing_ >= 1.0 || pitch_ < 1.0)
    {
        pitch_ = estimate;
        return;
    }

    const double decadesPerSecond = 20.0 * std::pow(smoothing_, 4) + 0.01;
    // Accepted estimates in a run are stableFrames_ frames apart, so the allowed step grows with
    // that count.
    const double secondsPerUpdate = GetHop() / GetAnalysisRate() * std::max(stableFrames_, 1);
    const double largestRatio = std::pow(10.0, decadesPerSecond * secondsPerUpdate);
    // Smoothing 0.5 allows 1.26 decades per second. With a hop of 2048 at 44100 Hz and no
    // stability time that is a ratio of about 1.144 per update, so 200 Hz can rise to about 229
    // Hz.
    pitch_ = std::clamp(estimate, pitch_ / largestRatio, pitch_ * largestRatio);
}
