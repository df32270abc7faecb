#pragma once

#include "dsp/primitives/iir/IIRState.h"

namespace prim
{
/// The work of the IIR entries at one processor level. The entries have checked the arguments.
struct IirBodies
{
    void (*computeTapsF32)(const float* taps, BiquadCascade<float>& cascade) noexcept;
    void (*computeTapsF64)(const double* taps, BiquadCascade<double>& cascade) noexcept;
    void (*filterF32)(const float* src, float* dst, std::int32_t len, BiquadCascade<float>& cascade) noexcept;
    /// These add `guard` to every output, and then hold it within `bound` where that is finite.
    void (*filterF64)(const float* src, float* dst, std::int32_t len, BiquadCascade<double>& cascade, float guard,
                      float bound) noexcept;
    /// Two signals, each through its own cascade; the cascades have one number of sections.
    void (*filterPairF64)(const float* const* src, float* const* dst, std::int32_t len,
                          BiquadCascade<double>* const* cascades, float guard, float bound) noexcept;
    float (*filterSampleF64)(float x, BiquadCascade<double>& cascade) noexcept;
};
} // namespace prim
