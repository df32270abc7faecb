#pragma once

#include "dsp/primitives/WaveOscillator.h"

namespace prim
{
/// The work of the wave oscillator entries at one processor level.
struct WaveOscillatorBodies
{
    void (*read)(WaveOscillator& oscillator, float* dst, std::int32_t len) noexcept;
    void (*readF64)(WaveOscillator& oscillator, double* dst, std::int32_t len) noexcept;
};
} // namespace prim
