#pragma once

#include <span>

// Both work in place on the linear magnitudes of FFT bins.

/// Lowers every bin by `strength` (0..1) times 120 dB, except for the peaks: bins from which two neighbours on either
/// side fall away, and which are louder than `thresholdDb` relative to the loudest.
void IsolatePeaks(std::span<float> magnitudes, double strength, double thresholdDb) noexcept;

/// Favours fundamentals: weights each bin by the bins of its second to fourth harmonic, as far as `amount` (0..1)
/// says, and then restores the highest value. `work` is as long as the magnitudes.
void Deharmonize(std::span<float> magnitudes, double amount, std::span<float> work) noexcept;
