/*
 * Passes each array function on to an entry of the dispatch row kMathRow, with the arguments and
 * the status unchanged. Nothing is checked here, nor is the floating-point mode saved or restored,
 * so the entries themselves must keep what the header promises. VecMathErrorHook() stands apart:
 * it computes nothing for a caller and only leaves a trace in the floating-point unit.
 */
#include "dsp/primitives/VecMath.h"

#include "dsp/primitives/dispatch/DispatchTable.h"
#include "dsp/primitives/math/MathBodies.h"

PrimStatus VecSinCosF32(const float* src, float* dstSin, float* dstCos, std::int32_t len) noexcept
{
    return prim::kMathRow->sinCosF32(src, dstSin, dstCos, len);
}

PrimStatus VecSinCosF32Fast(const float* src, float* dstSin, float* dstCos, std::int32_t len) noexcept
{
    return prim::kMathRow->sinCosF32Fast(src, dstSin, dstCos, len);
}

PrimStatus VecSinCosF64(const double* src, double* dstSin, double* dstCos, std::int32_t len) noexcept
{
    return prim::kMathRow->sinCosF64(src, dstSin, dstCos, len);
}

PrimStatus VecSinCosF64LA(const double* src, double* dstSin, double* dstCos, std::int32_t len) noexcept
{
    return prim::kMathRow->sinCosF64LA(src, dstSin, dstCos, len);
}

PrimStatus VecLog10F32(const float* src, float* dst, std::int32_t len) noexcept
{
    return prim::kMathRow->log10F32(src, dst, len);
}

PrimStatus VecLog10F32Fast(const float* src, float* dst, std::int32_t len) noexcept
{
    return prim::kMathRow->log10F32Fast(src, dst, len);
}

PrimStatus VecLnF32(const float* src, float* dst, std::int32_t len) noexcept
{
    return prim::kMathRow->lnF32(src, dst, len);
}

PrimStatus VecLnF32Fast(const float* src, float* dst, std::int32_t len) noexcept
{
    return prim::kMathRow->lnF32Fast(src, dst, len);
}

PrimStatus VecExpF32(const float* src, float* dst, std::int32_t len) noexcept
{
    return prim::kMathRow->expF32(src, dst, len);
}

PrimStatus VecExpF32Fast(const float* src, float* dst, std::int32_t len) noexcept
{
    return prim::kMathRow->expF32Fast(src, dst, len);
}

PrimStatus VecSqrtF32(const float* src, float* dst, std::int32_t len) noexcept
{
    return prim::kMathRow->sqrtF32(src, dst, len);
}

PrimStatus VecSqrtF32Fast(const float* src, float* dst, std::int32_t len) noexcept
{
    return prim::kMathRow->sqrtF32Fast(src, dst, len);
}

PrimStatus VecPowF32(const float* x, const float* y, float* dst, std::int32_t len) noexcept
{
    return prim::kMathRow->powF32(x, y, dst, len);
}

// Shares the powF32 entry with VecPowF32(), so both names give the same bits and a change to that
// entry reaches both.
PrimStatus VecPowF32Alt(const float* x, const float* y, float* dst, std::int32_t len) noexcept
{
    return prim::kMathRow->powF32(x, y, dst, len);
}

PrimStatus VecPowConstF32(const float* src, float exponent, float* dst, std::int32_t len) noexcept
{
    return prim::kMathRow->powConstF32(src, exponent, dst, len);
}

// Has an entry of its own, since it treats more exponents specially than VecPowConstF32(); merging
// the two could change the last bits for exponents 3 and 4.
PrimStatus VecPowConstF32Ex(const float* src, float exponent, float* dst, std::int32_t len) noexcept
{
    return prim::kMathRow->powConstF32Ex(src, exponent, dst, len);
}

// Other codes, such as a pole or an overflow, pass through without effect.
void VecMathErrorHook(PrimStatus code, std::int32_t, const void*, const void*, const void*, const void*,
                      const char*) noexcept
{
    if (code == kPrimDomainError)
    {
        // Volatile, so that the division really takes place.
        const volatile double zero = 0.0;
        // Zero by zero is an invalid operation in IEEE 754: it sets a flag that stays until
        // cleared, and traps only where the thread has unmasked that exception. The NaN itself is
        // dropped.
        [[maybe_unused]] const volatile double quotient = zero / zero;
    }
}
