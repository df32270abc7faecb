#include "products/pitch/PeakShifter.h"

#include "core/math/Angle.h"
#include "core/math/Rounding.h"
#include "dsp/primitives/FloatArrays.h"
#include "dsp/primitives/PhaseVocoder.h"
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

void PeakShifter::CopyFrom(const PeakShifter& other)
{
    // The magnitudes and the work space are rewritten in each frame before they are read.
    YPitchFFTPeak::CopyFrom(other);
    phases_ = other.phases_;
    silent_ = other.silent_;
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

    const PhaseVocoderShift frame{.magnitudes = GetMagnitudes().data(),
                                  .phases = GetPhases().data(),
                                  .envelope = GetEnvelope().data(),
                                  .movedMagnitudes = magnitudes_.data(),
                                  .movedPhases = downwards ? nextPhases_.data() : phases_.data(),
                                  .binCount = binCount,
                                  .gain = shift.wetGain,
                                  .correctsFormants = shift.keepFormants != 0.0 || shift.formantFactor != 1.0,
                                  .keep = shift.keepFormants,
                                  .factor = shift.formantFactor,
                                  .maxCorrection = kMaxFormantGain};
    for (const Peak& peak : GetPeaks())
    {
        const int distance = RoundHalfUpToInt(peak.bin * shift.ratio) - peak.bin;
        if (peak.endBin + distance > binCount)
            break;
        if (peak.endBin + distance >= 1)
            MoveRegion(peak, distance, shift.ratio, frame);
    }

    if (downwards)
        std::copy_n(nextPhases_.begin(), binCount, phases_.begin());
}

void PeakShifter::MoveRegion(const Peak& peak, int distance, double ratio, const PhaseVocoderShift& frame) noexcept
{
    // The peak's phase advances as that of a sine at the shifted true frequency would.
    const double advance = ratio * GetFrequencies()[peak.bin] / GetBinWidth() * GetPhaseAdvance();
    const double peakPhase = WrapToHalfTurn(phases_[peak.bin + distance] + advance);
    const double rotation = peakPhase - GetPhases()[peak.bin];

    // The bins keep their phases relative to the peak's; where two regions overlap, the louder bin wins.
    PhaseVocoderMoveRegion(frame, std::max(peak.firstBin, 1 - distance), peak.endBin, distance, rotation);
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
