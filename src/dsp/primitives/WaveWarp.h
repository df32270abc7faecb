#pragma once

#include <cstdint>

// Reads one period of a wave at places in samples, as a signal generator's warps of time read it: the sample before
// a place, counted from minus infinity and wrapped into the period, and the fraction towards the next, which wraps to
// the first, are mixed in double precision as (1 - f) before + f after. A place that is not finite, or too large to
// have a fraction, reads the first sample. Every processor level gives the same bits.

/// Writes the wave at each of `len` places.
void WaveReadAtPlaces(const float* wave, std::int32_t length, const double* places, double* dst,
                      std::int32_t len) noexcept;

/// Stretches `length` samples linearly onto `len` outputs with the first and last kept: output i, short of the last,
/// reads the place i (length - 1) / (len - 1) and mixes the two samples around it as std::lerp() does, in double
/// precision, rounded to float. Both counts must be at least 2, and the arrays distinct.
void WaveStretchLinear(const float* wave, std::int32_t length, float* dst, std::int32_t len) noexcept;

// The same reading along a power of time, as a signal generator's full skew warps it, wherever that can be done for
// sure without the power itself.
//
// Output i reads the wave at the place p (length - 1), or (1 - p) (length - 1) when falling, where p = e^y and
// y = exponent * logarithms[i], and is rounded to float. A caller that computes p otherwise, as a power of its base,
// gets the same float wherever its power lies within kWaveWarpTolerance of e^y. Outputs for which that is not certain,
// and those whose y is no number from -700 to 0, are NaN; the caller computes them its own way.

/// Relative to e^y.
inline constexpr double kWaveWarpTolerance = 0x1p-39;

struct WaveWarp
{
    const float* wave;        ///< `length` samples of one period
    std::int32_t length;      ///< a power of two
    const double* logarithms; ///< natural logarithms of the bases, one for each output
    double exponent;
    bool falling;
};

void WaveWarpRead(const WaveWarp& warp, float* dst, std::int32_t len) noexcept;
