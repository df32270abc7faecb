#pragma once

#include "dsp/signal/generator/Wave.h"

#include <span>

/// The full skew of a signal generator: `source` read into `wave` along the map t^e of time, or along 1 - (1 - t)^e
/// for a negative amount, where e = 10^|amount| and t runs from 0 at the first sample to 1 at the last.
///
/// WarpFullSkew() gives the very floats of WarpFullSkewReference(), which takes a power for every sample, in a
/// fraction of its time: it reads the wave through WaveWarpRead() from logarithms that are worked out once for all
/// generators, and takes the power itself only for the few samples a period that the warp cannot read for sure. The
/// two arrays are distinct.
void WarpFullSkew(YWave& wave, const YWave& source, double amount) noexcept;

/// A power for every sample.
void WarpFullSkewReference(YWave& wave, const YWave& source, double amount) noexcept;

/// Computes the logarithms and the times unless they exist. WarpFullSkew() and GetSampleTimes() would do so too;
/// this chooses the moment.
void BuildFullSkewCurves() noexcept;

/// The time of every sample as the warps of time take it, index / (kWaveLength - 1): the quotients, worked out once
/// for all generators, that each warp would otherwise divide anew.
[[nodiscard]] std::span<const double, kWaveLength> GetSampleTimes() noexcept;
