/*
 * Declares a table of function pointers through which the filters and the modulator compiled for
 * one processor level are reached.
 */
#pragma once

#include "dsp/primitives/Sideband.h"

namespace prim
{
/// The work of the single-sideband entries at one processor level.
struct SidebandBodies
{
    void (*split)(const QuadratureTaps& taps, const QuadratureChannel& channel, std::int32_t len) noexcept;
    void (*splitTwo)(const QuadratureTaps& taps, const QuadratureChannel& first, const QuadratureChannel& second,
                     std::int32_t len) noexcept;
    // Advances the memory in place, so the samples of a signal must come in order.
    QuadratureSample (*splitSample)(const QuadratureTaps& taps, QuadratureMemory& memory, double x) noexcept;
    void (*modulate)(const SidebandBlock& block, WaveOscillator& oscillator, SidebandMix mix,
                     std::int32_t len) noexcept;
};
} // namespace prim
