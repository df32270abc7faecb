#pragma once

#include <cstdint>

// The analysis step of a phase vocoder: the true frequency of each bin of a spectrum, from how far its phase moved in
// one hop beyond the advance of the bin's centre frequency.
//
// All arithmetic is in double precision, grouped as written here, so every processor level gives the same bits.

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
