#include "products/pitch/PeakShifter.h"

#include "core/math/Angle.h"
#include "core/math/Rounding.h"
#include "dsp/primitives/FloatArrays.h"
#include "dsp/primitives/VecMath.h"

#include <algorithm>
#include <bit>
#include <numbers>

namespace
{
constexpr double kFrameSizeAt44100 = 1024.0;
constexpr int kMinFrameSize = 16;
constexpr int kOverlap = 4;
constexpr float kSilentMagnitude = 1.0f;
constexpr double kMaxFormantGain = 4.0;

int NearestPowerOfTwo(int value)
{
    const auto above = static_cast<int>(std::bit_ceil(static_cast<unsigned>(value)));
    return above - value < value - above / 2 ? above : above / 2;
}
} // namespace

void PeakShifter::Prepare(double sampleRate)
{
    const int size = std::clamp(TruncateToInt(sampleRate * kFrameSizeAt44100 / 44100.0), kMinFrameSize, kMaxFrameSize);
    YPitchFFTPeak::Prepare(sampleRate,
                           {.frameSize = NearestPowerOfTwo(size), .overlap = kOverlap, .synthesisWindow = true});
    RestartPhases();
}

void PeakShifter::RestartPhases() noexcept
{
    RestartAnalysis();
    phases_ = {};
    silent_ = false;
}

void PeakShifter::ProcessFrame(std::span<float> spectrum)
{
    AnalyseFrame(spectrum);
    const Shift shift = GetShift();

    // The offset, in the first value, has no pitch and passes as it is.
    float* const bins = spectrum.data() + 1;
    ScaleCopy(bins, bins, static_cast<int>(spectrum.size()) - 1, static_cast<float>(shift.dryGain));
    ShiftPeaks(shift);
    AddShiftedBins(spectrum);
}

void PeakShifter::ShiftPeaks(const Shift& shift) noexcept
{
    const int binCount = GetBinCount();
    std::fill_n(magnitudes_.begin(), binCount, 0.0);

    // Moved down, the regions crowd together: a peak must not read a phase that the one before has just written.
    const bool downwards = shift.ratio < 1.0;
    if (downwards)
        std::copy_n(phases_.begin(), binCount, nextPhases_.begin());

    const bool wasSilent = std::exchange(silent_, GetLargestMagnitude() < kSilentMagnitude);
    if (wasSilent && !silent_)
        phases_ = {};

    for (const Peak& peak : GetPeaks())
    {
        const int distance = RoundHalfUpToInt(peak.bin * shift.ratio) - peak.bin;
        if (peak.endBin + distance > binCount)
            break;
        if (peak.endBin + distance >= 1)
            MoveRegion(peak, distance, shift, downwards ? nextPhases_ : phases_);
    }

    if (downwards)
        std::copy_n(nextPhases_.begin(), binCount, phases_.begin());
}

void PeakShifter::MoveRegion(const Peak& peak, int distance, const Shift& shift, Bins& newPhases) noexcept
{
    // The peak's phase advances as that of a sine at the shifted true frequency would.
    const double advance = shift.ratio * GetFrequencies()[peak.bin] / GetBinWidth() * GetPhaseAdvance();
    const double peakPhase = WrapToHalfTurn(phases_[peak.bin + distance] + advance);
    const double rotation = peakPhase - GetPhases()[peak.bin];

    const bool correctsFormants = shift.keepFormants != 0.0 || shift.formantFactor != 1.0;
    for (int from = std::max(peak.firstBin, 1 - distance); from < peak.endBin; ++from)
    {
        const int to = from + distance;
        double magnitude = GetMagnitudes()[from] * shift.wetGain;
        if (correctsFormants)
            magnitude *= GetFormantGain(from, to, shift);

        // Where two regions overlap, the louder bin wins.
        if (magnitude > magnitudes_[to])
        {
            magnitudes_[to] = magnitude;
            newPhases[to] = GetPhases()[from] + rotation;
        }
    }
}

double PeakShifter::GetFormantGain(int from, int to, const Shift& shift) const noexcept
{
    const double place = (to * shift.keepFormants + from * (1.0 - shift.keepFormants)) * shift.formantFactor;
    const double wanted = GetEnvelope()[std::min(static_cast<int>(place), GetBinCount() - 1)];
    return std::min(kMaxFormantGain, wanted / GetEnvelope()[from]);
}

void PeakShifter::AddShiftedBins(std::span<float> spectrum) noexcept
{
    VecSinCosF64(phases_.data(), sines_.data(), cosines_.data(), GetBinCount());
    for (int bin = 1; bin < GetBinCount(); ++bin)
    {
        spectrum[2 * bin] += static_cast<float>(magnitudes_[bin] * cosines_[bin]);
        spectrum[2 * bin + 1] += static_cast<float>(magnitudes_[bin] * sines_[bin]);
    }
}
