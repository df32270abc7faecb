/*
 * Gathers pointers to array functions under four signatures, each of which returns a PrimStatus
 * and takes the element count last as a signed 32-bit number. The noexcept belongs to the pointer
 * types, so a function without it cannot be stored. An entry left out of an initializer becomes
 * null.
 */
#pragma once

#include "dsp/primitives/PrimStatus.h"

#include <cstdint>

namespace prim
{
/// The entries of VecMath.h at one processor level.
struct MathBodies
{
    template <class T>
    using SinCos = PrimStatus (*)(const T* src, T* dstSin, T* dstCos, std::int32_t len) noexcept;
    using Unary = PrimStatus (*)(const float* src, float* dst, std::int32_t len) noexcept;
    using Pow = PrimStatus (*)(const float* x, const float* y, float* dst, std::int32_t len) noexcept;
    using PowConst = PrimStatus (*)(const float* src, float exponent, float* dst, std::int32_t len) noexcept;

    SinCos<float> sinCosF32;
    SinCos<float> sinCosF32Fast;
    SinCos<double> sinCosF64;
    SinCos<double> sinCosF64LA;
    Unary log10F32;
    Unary log10F32Fast;
    Unary lnF32;
    Unary lnF32Fast;
    Unary expF32;
    Unary expF32Fast;
    Unary sqrtF32;
    Unary sqrtF32Fast;
    Pow powF32;
    PowConst powConstF32;
    PowConst powConstF32Ex;
};
} // namespace prim
