#pragma once

#include <cstdint>

// Steps of a phase vocoder: the analysis finds the true frequency of each bin of a spectrum, from how far its phase
// moved in one hop beyond the advance of the bin's centre frequency, and the peaks among the bins; a peak-locked pitch
// shifter then moves the region of bins around each peak to its new place.
//
// The frequencies and the moves are computed in double precision, grouped as written here, and the peaks are found by
// the comparisons written here, so every processor level gives the same bits.

/// The phases of one spectrum and what the analysis keeps from the one a hop before it. The arrays are indexed by bin.
struct PhaseVocoderBins
{
    const float* phases;    ///< radians, of the spectrum now
    double* previousPhases; ///< radians, of the spectrum a hop ago; replaced by `phases`
    double* frequencies;    ///< Hz
};

/// For each bin k from `first` to `first + len - 1`:
///
///     deviation = WrapToHalfTurn(phases[k] - previousPhases[k] - k * advance)
///     frequencies[k] = (k + deviation * (1 / advance)) * binWidth
///     previousPhases[k] = phases[k]
///
/// `advance` is the radians by which the centre frequency of bin 1 moves in one hop, `binWidth` the width of a bin in
/// Hz. WrapToHalfTurn() is that of core/math/Angle.h: it takes off whole turns, counting half turns towards zero, and
/// leaves a NaN, and an angle of more than a billion half turns, as it is.
void PhaseVocoderFrequencies(const PhaseVocoderBins& bins, std::int32_t first, std::int32_t len, double advance,
                             double binWidth) noexcept;

/// Marks the bins from `first` to `first + len - 1` that are peaks: bin `first + i` sets bit i % 64 of `words[i / 64]`
/// when magnitudes[k] > max(max(max(magnitudes[k - 2], magnitudes[k - 1]), magnitudes[k + 1]), magnitudes[k + 2]),
/// each max as std::max() takes it, so that a NaN neighbour counts only where std::max() lets it. Clears the other bits
/// of the (len + 63) / 64 words. The magnitudes from `first - 2` to `first + len + 1` must be readable.
void PhaseVocoderMarkPeaks(const float* magnitudes, std::int32_t first, std::int32_t len,
                           std::uint64_t* words) noexcept;

/// What a peak-locked pitch shifter reads and writes while it moves the regions of one spectrum. The arrays are indexed
/// by bin.
struct PhaseVocoderShift
{
    const float* magnitudes; ///< of the analysed spectrum
    const float* phases;     ///< radians, of the analysed spectrum
    const float* envelope;   ///< the smoothed magnitudes, `binCount` of them; read only when correcting formants
    double* movedMagnitudes; ///< of the output
    double* movedPhases;     ///< radians, of the output
    std::int32_t binCount;
    double gain;           ///< on every moved magnitude
    bool correctsFormants; ///< whether the envelope is put back in place
    double keep;           ///< 0: the envelope moves with the bins; 1: it stays
    double factor;         ///< on the place that the envelope is read at
    double maxCorrection;  ///< the largest gain that putting the envelope back may apply
};

/// Moves the bins `first` to `end - 1` by `distance` bins, turning their phases by `rotation` radians. Where a moved
/// bin lands on a louder one, the louder one stays. For each bin k, with j = k + distance:
///
///     m = magnitudes[k] * gain
///     when correcting formants: m = m * min(maxCorrection, envelope[e] / envelope[k]), with
///         e = min(binCount - 1, trunc((k + distance * keep) * factor))
///     when m > movedMagnitudes[j]: movedMagnitudes[j] = m and movedPhases[j] = phases[k] + rotation
///
/// Every j and every e must lie within the arrays.
void PhaseVocoderMoveRegion(const PhaseVocoderShift& shift, std::int32_t first, std::int32_t end, std::int32_t distance,
                            double rotation) noexcept;
