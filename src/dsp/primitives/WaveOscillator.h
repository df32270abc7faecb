#pragma once

#include <cstdint>

// An oscillator that reads one period of a wave with linear interpolation, at phases that a running sum moves on.
//
// The phase grows by one addition in double precision a sample, whatever the width of the rest. The position in the
// wave is found exactly: the sample before it counted from minus infinity, wrapped into the period, and the fraction
// towards the next in double precision. The two samples are then mixed in single precision as
// (1 - f) before + f after, with the fraction f rounded to float first. Every processor level gives the same bits.

/// One period of a wave and where it is read. A phase that is not finite, or too large to have a fraction, reads the
/// first sample.
struct WaveOscillator
{
    const float* wave;   ///< `length` samples and a copy of the first; read as relaxed atomics, sample by sample
    std::int32_t length; ///< a power of two
    double phase;        ///< cycles; reading moves it on
    double increment;    ///< cycles per sample
};

/// Writes the wave at the phase and at each increment after it, `len` values, and moves the phase on by as many
/// increments, added one at a time.
void WaveOscillatorRead(WaveOscillator& oscillator, float* dst, std::int32_t len) noexcept;

/// The same values, widened to double.
void WaveOscillatorReadF64(WaveOscillator& oscillator, double* dst, std::int32_t len) noexcept;
