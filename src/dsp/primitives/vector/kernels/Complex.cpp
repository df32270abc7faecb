/*
 * Multiplies arrays of interleaved complex floats and takes their magnitudes and phases. Each body
 * checks its arguments and views the floats as pairs, so `len` counts complex values and an array
 * holds twice as many floats. For magnitude and phase the reference level goes value by value in
 * double precision, while the others work in groups whose size and position affect the last bits.
 */
#include "dsp/primitives/vector/Phase.h"
#include "dsp/primitives/vector/VectorBodies.h"

namespace prim::PRIM_LEVEL_NAMESPACE
{
namespace
{
using Value = Interleaved<float>;

const Value* ValuesOf(const float* pairs) noexcept
{
    return reinterpret_cast<const Value*>(pairs);
}

PrimStatus Multiply(const float* src1, const float* src2, float* dst, std::int32_t len) noexcept
{
    if (const PrimStatus status = CheckArguments(len, src1, src2, dst))
    {
        return status;
    }
    const Value* const a = ValuesOf(src1);
    const Value* const b = ValuesOf(src2);
    auto* const products = reinterpret_cast<Value*>(dst);

    // The caches of level-1 processors are small: three arrays of this length come to about a megabyte.
    constexpr Index kLongestCached = 43'688;
    // Streaming also needs a destination aligned to a whole value of 8 bytes, or no number of
    // values would lead to a pack boundary.
    if (kLevel == 1 && len > kLongestCached && IsAligned(products, sizeof(Value)))
    {
        WalkStreaming(products, len, [=]<int N>(Width<N>, Index i) { return ComplexProducts<N>(a + i, b + i); });
    }
    else
    {
        ComplexProductKernel(a, b, products, len);
    }
    return kPrimOk;
}

// RefinedRoot() fails for sums of squares that are denormal, zero or not finite; those take the exact root.
constexpr float kSmallestNormal = 0x1p-126f;
constexpr float kInfinity = __builtin_inff();

/// The values of a group take the same path. The groups show in the last bits, so their size and place are fixed.
constexpr int kGroup = 8;

PRIM_INLINE void MagnitudesOfGroup(const Value* src, float* dst) noexcept
{
    using P = Wide<float>;
    constexpr int kPacks = kGroup / kLanes<P>;
    P squares[kPacks];
    bool canRefine = true;
#pragma GCC unroll 2
    // All eight squares must be known before the first root is taken: a single zero, denormal,
    // infinity or NaN among them sends the whole group to the exact root. NaN needs no test of its
    // own, as it fails both comparisons.
    for (int k = 0; k < kPacks; ++k)
    {
        squares[k] = LoadParts<P>(src + k * kLanes<P>).SquaredMagnitude();
        canRefine &= All(And(squares[k] > kSmallestNormal, squares[k] < kInfinity));
    }
#pragma GCC unroll 2
    for (int k = 0; k < kPacks; ++k)
    {
        Store(dst + k * kLanes<P>, canRefine ? RefinedRoot(squares[k]) : Sqrt(squares[k]));
    }
}

void MagnitudeKernel(const Value* src, float* dst, Index len) noexcept
{
    Index i = 0;
    // Steps singly until dst is less than one float past a 16-byte boundary. An address 8 past it
    // takes two steps; one 6 past it takes three and stops at 2, so the loop also ends for a dst
    // off the float grid.
    for (; i < len && AddressOf(dst + i) % sizeof(F32x4) >= sizeof(float); ++i)
    {
        const float square = LoadParts<float>(src + i).SquaredMagnitude();
        Store(dst + i, square >= kSmallestNormal && square < kInfinity ? RefinedRoot(square) : Sqrt(square));
    }
    for (; len - i >= kGroup; i += kGroup)
    {
        MagnitudesOfGroup(src + i, dst + i);
    }
    if (i < len)
    {
        // Padded with the last value, so that the remaining ones alone choose the path.
        Value padded[kGroup];
        float magnitudes[kGroup];
        for (int k = 0; k < kGroup; ++k)
        {
            // With three values left, positions 3 to 7 repeat the third.
            padded[k] = At(src, Min(i + k, len - 1));
        }
        MagnitudesOfGroup(padded, magnitudes);
        for (int k = 0; k < len - i; ++k)
        {
            Store(dst + i + k, magnitudes[k]);
        }
    }
}

PrimStatus Magnitude(const float* src, float* dst, std::int32_t len) noexcept
{
    if (const PrimStatus status = CheckArguments(len, src, dst))
    {
        return status;
    }
    if (!kIsReference)
    {
        MagnitudeKernel(ValuesOf(src), dst, len);
        return kPrimOk;
    }
    for (Index i = 0; i < len; ++i)
    {
        const Value z = At(ValuesOf(src), i);
        // Squares of floats neither overflow nor vanish in double: parts of 3e30 and 4e30 give
        // 5e30, though their squares exceed the range of float.
        Store(dst + i, static_cast<float>(Sqrt(Parts<double>{z.re, z.im}.SquaredMagnitude())));
    }
    return kPrimOk;
}

PrimStatus Phase(const float* src, float* dst, std::int32_t len) noexcept
{
    if (const PrimStatus status = CheckArguments(len, src, dst))
    {
        return status;
    }
    const Value* const values = ValuesOf(src);
    if (!kIsReference)
    {
        const auto groupAt = [values](Index i) { return LoadParts<F32x4>(values + i); };
        const auto valueAt = [values](Index i) { return LoadParts<float>(values + i); };
        PhaseKernel(dst, len, groupAt, valueAt);
        return kPrimOk;
    }
    for (Index i = 0; i < len; ++i)
    {
        const Value z = At(values, i);
        Store(dst + i, ReferencePhase(z.re, z.im));
    }
    return kPrimOk;
}
} // namespace

constinit const ComplexBodies kComplexBodies{
    .mulC32 = Multiply,
    .magnitudeC32 = Magnitude,
    .phaseC32 = Phase,
};
} // namespace prim::PRIM_LEVEL_NAMESPACE
