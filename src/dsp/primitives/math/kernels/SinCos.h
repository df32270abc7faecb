/*
 * Computes the sine and the cosine of each array element together, for floats and doubles, each in
 * an accurate and a faster method. RunSinCos and RunFastSinCosF64 wrap the arrays in a SinCosJob,
 * whose template argument picks the method. A method's IsOrdinary says which arguments it takes;
 * its Evaluate subtracts a multiple of a fixed angle, puts the small remainder into polynomials
 * and combines the two. Careful handles a single element through the scalar SinCosF64 instead.
 */
#pragma once

#include "dsp/primitives/VecMath.h"
#include "dsp/primitives/math/AngleSum.h"
#include "dsp/primitives/math/ScalarSinCos.h"
#include "dsp/primitives/math/kernels/MathFrame.h"

namespace prim::PRIM_LEVEL_NAMESPACE::math
{
template <class P>
struct SineAndCosine
{
    P sine;
    P cosine;
};

/// Floats are reduced to within pi/4 of an axis, where two short polynomials serve.
struct QuadrantReduction
{
    using Sample = float;

    /// The nearest whole number of quarter turns.
    struct Quadrant
    {
        F32x4 count;
        U32x4 lowBits;
    };

    // Integers order magnitudes as floats do, and the patterns of infinities and NaNs lie above
    // that of 10000, so one comparison turns those away too.
    PRIM_INLINE static S32x4 IsOrdinary(F32x4 x) noexcept { return MagnitudeBits(x) <= MagnitudeBitsOf(10000.0f); }

    PRIM_INLINE static Quadrant QuadrantOf(F32x4 x) noexcept
    {
        constexpr float kTwoOverPi = 0.636619747f;
        // Adding kRounder pushes the fraction out of the significand and leaves the whole number
        // in the low bits; subtracting it again gives that number as a float. The compiler must
        // not merge the two steps.
        const F32x4 rounded = x * kTwoOverPi + kRounder;
        return {rounded - kRounder, BitsOf(rounded)};
    }

    /// Turns the sine and the cosine of the reduced argument into those of the argument.
    PRIM_INLINE static SineAndCosine<F32x4> Rotate(F32x4 sine, F32x4 cosine, U32x4 quadrant) noexcept
    {
        constexpr int kHalfTurnToSign = 30;
        // Odd quadrants swap the two results, and bit 1, moved to bit 31, gives the sign. For x =
        // 2 the quadrant is 1 and r = 0.4292, so the sine is cos r = 0.909; the cosine uses 1 + 1
        // = 2, whose bit 1 is set, and is -sin r = -0.416.
        const S32x4 isOdd = (quadrant & 1) == 1;
        return {Xor(Select(isOdd, cosine, sine), (quadrant << kHalfTurnToSign) & kSignMask),
                Xor(Select(isOdd, sine, cosine), ((quadrant + 1) << kHalfTurnToSign) & kSignMask)};
    }
};

struct AccurateSinCosF32 : QuadrantReduction
{
    static constexpr const char* kName = "VecSinCosF32";

    template <class Place>
    PRIM_INLINE static SineAndCosine<F32x4> Evaluate(Place, F32x4 x) noexcept
    {
        constexpr double kHalfPiHead = 1.5707963267923333; // 35 bits: its multiples are exact
        constexpr double kHalfPiTail = 2.563344151594519e-12;

        const Quadrant quadrant = QuadrantOf(x);
        const F64x4 count = Convert<double>(quadrant.count);
        // Up to 10000 the count stays below 6367, 13 bits, so its product with the 35-bit head
        // fits the 53 bits of a double.
        const F64x4 r = (count * -kHalfPiHead + Convert<double>(x)) - count * kHalfPiTail;
        const F64x4 r2 = r * r;
        const F64x4 sineExcess =
            Polynomial(r2, -0.00019515283190447318, 0.008332160761521766, -0.16666654612881793) * r2;
        const F64x4 cosine =
            Polynomial(r2, 2.443315705834904e-05, -0.0013887316254360454, 0.04166664568297557, -0.5, 1.0);

        if constexpr (std::is_same_v<Place, OneElement>)
        {
            // Single elements add last, and that sum would lose the sign of -0.
            const F32x4 sine = Or(Convert<float>(sineExcess * r + r), SignOf(Convert<float>(r)));
            return Rotate(sine, Convert<float>(cosine), quadrant.lowBits);
        }
        return Rotate(Convert<float>((sineExcess + 1.0) * r), Convert<float>(cosine), quadrant.lowBits);
    }
};

struct FastSinCosF32 : QuadrantReduction
{
    static constexpr const char* kName = "VecSinCosF32Fast";

    PRIM_INLINE static SineAndCosine<F32x4> Evaluate(auto, F32x4 x) noexcept
    {
        constexpr float kHalfPiHead = 1.5703125f;
        constexpr float kHalfPiMiddle = 0.000483751297f;
        constexpr float kHalfPiTail = 7.54979013e-08f;

        const auto [count, lowBits] = QuadrantOf(x);
        // The head is 201/128, 8 bits, so its product with a 13-bit count is exact in a float. It
        // must go first: it cancels most of x, and the smaller parts then correct a small
        // remainder.
        const F32x4 r = ((x - count * kHalfPiHead) - count * kHalfPiMiddle) - count * kHalfPiTail;
        const F32x4 r2 = r * r;
        const F32x4 sine = Polynomial(r2, 0.00816328172f, -0.166633904f, 1.0f) * r;
        const F32x4 cosine = Polynomial(r2, 0.040458452f, -0.499760568f, 1.0f);
        return Rotate(sine, cosine, lowBits);
    }
};

/// Doubles are reduced to the nearest angle of a table.
struct TableReduction
{
    using Sample = double;

    /// Below this the products of the reduction are exact.
    static constexpr std::int32_t kLimitBits = MagnitudeBitsOf(90112.0);

    PRIM_INLINE static F64x4 Lookup(U32x4 row, double Angle<double>::*field) noexcept
    {
        // The mask acts as a modulo only while kAngleCount is a power of two. It also wraps
        // negative rows: -1 becomes the last row.
        return Gather(kAngleTable, row & (kAngleCount - 1), field);
    }
};

struct AccurateSinCosF64 : TableReduction
{
    static constexpr const char* kName = "VecSinCosF64";

    PRIM_INLINE static S32x4 IsOrdinary(F64x4 x) noexcept { return MagnitudeBits(x) < kLimitBits; }

    PRIM_INLINE static Angle<F64x4> AngleOfRow(U32x4 row) noexcept
    {
        return {Lookup(row, &Angle<double>::sine), Lookup(row, &Angle<double>::sineTail),
                Lookup(row, &Angle<double>::cosineHead), Lookup(row, &Angle<double>::cosineTail)};
    }

    PRIM_INLINE static SineAndCosine<F64x4> Evaluate(auto, F64x4 x) noexcept
    {
        // pi/64
        constexpr double kRowHead = 0.049087385210441425;
        constexpr double kRowMiddle = 1.8990939082199894e-12;
        constexpr double kRowTail = 6.319582027487346e-23;

        // For x = 1 the count is 20, rounded from 20.37, and r = 1 - 20 * 0.0490874 = 0.01825,
        // less than half a row.
        const F64x4 rounded = x * (kRowsPerStep * kStepsPerRadian) + kWideRounder;
        const F64x4 count = rounded - kWideRounder;
        const F64x4 rough = x - count * kRowHead;
        const F64x4 r = rough - count * kRowMiddle;
        const F64x4 r2 = r * r;
        // The tail regains what rounding lost when r was formed, then takes off the last part of
        // pi/64. The excesses are sin r - r and cos r - 1, which keeps the large terms r and 1 out
        // of these sums.
        const AngleOffset<F64x4> offset{
            .head = r,
            .tail = ((rough - r) - count * kRowMiddle) - count * kRowTail,
            .sineExcess = r * (Polynomial(r2, -1.0 / 5040, 1.0 / 120, -1.0 / 6) * r2),
            .cosineExcess = Polynomial(r2, -1.0 / 720, 1.0 / 24, -0.5) * r2,
        };
        const U32x4 row = WordsOf<0>(rounded);
        return {SineOfSum(AngleOfRow(row), offset), SineOfSum(AngleOfRow(row + kQuarterTurnRows), offset)};
    }
};

struct FastSinCosF64 : TableReduction
{
    static constexpr const char* kName = "VecSinCosF64LA";

    PRIM_INLINE static S32x4 IsOrdinary(F64x4 x) noexcept { return MagnitudeBits(x) <= kLimitBits; }

    PRIM_INLINE static SineAndCosine<F64x4> Evaluate(auto, F64x4 x) noexcept
    {
        // pi/32
        constexpr double kStepHead = 0.09817477042468103;
        constexpr double kStepMiddle = 3.827021247335478e-18;
        constexpr double kStepTail = 6.767854212011963e-34;

        const F64x4 rounded = x * kStepsPerRadian + kWideRounder;
        const F64x4 count = rounded - kWideRounder;
        const F64x4 r = ((x - count * kStepHead) - count * kStepMiddle) - count * kStepTail;
        const F64x4 r2 = r * r;
        const F64x4 sine = Polynomial(r2, 1.0 / 120, -1.0 / 6, 1.0) * r;
        const F64x4 cosine = Polynomial(r2, 1.0 / 24, -0.5, 1.0);

        // Steps are twice as wide as rows, so the count is scaled to find its row: x = 1 gives
        // step 10 and row 20.
        const U32x4 row = WordsOf<0>(rounded) * kRowsPerStep;
        const F64x4 rowSine = Lookup(row, &Angle<double>::sine);
        const F64x4 rowCosine = Lookup(row + kQuarterTurnRows, &Angle<double>::sine);
        return {rowSine * cosine + rowCosine * sine, rowCosine * cosine - rowSine * sine};
    }
};

template <class Method, class T = typename Method::Sample>
struct SinCosJob
{
    using Samples = Pack<T, kMathLanes>;

    const T* src;
    T* dstSin;
    T* dstCos;

    PRIM_INLINE Samples Read(auto at) const noexcept { return at.Read(src); }
    PRIM_INLINE S32x4 IsOrdinary(Samples x) const noexcept { return Method::IsOrdinary(x); }

    PRIM_INLINE void Write(auto at, Samples x) const noexcept
    {
        // Both results are complete before the first store, so writing over src cannot disturb
        // them.
        const SineAndCosine<Samples> results = Method::Evaluate(at, x);
        at.Write(dstSin, results.sine);
        at.Write(dstCos, results.cosine);
    }

    // Works in double for floats too, and narrows at the end. Only an infinity is an error; NaNs
    // and large finite arguments return kPrimOk.
    PrimStatus Careful(std::int32_t index) const noexcept
    {
        const double x = Load<T>(src + index);
        double sine = 0.0;
        double cosine = 0.0;
        SinCosF64(x, &sine, &cosine);
        Store(dstSin + index, static_cast<T>(sine));
        Store(dstCos + index, static_cast<T>(cosine));
        if (!__builtin_isinf(x))
        {
            return kPrimOk;
        }
        VecMathErrorHook(kPrimDomainError, index, src, src, dstSin, dstCos, Method::kName);
        return kPrimDomainError;
    }
};

template <class Method, class T>
PrimStatus RunSinCos(const T* src, T* dstSin, T* dstCos, std::int32_t len) noexcept
{
    constexpr int kSize = std::is_same_v<T, double> ? kMathLanes : kGroupSize;
    return RunJob<kSize>(SinCosJob<Method>{src, dstSin, dstCos}, len, src, dstSin, dstCos);
}

/// Unlike all other entries it checks the length first and leaves the floating-point mode alone.
inline PrimStatus RunFastSinCosF64(const double* src, double* dstSin, double* dstCos, std::int32_t len) noexcept
{
    // The test relies on success being zero. A length below 1 is reported before the pointers are
    // looked at.
    if (const PrimStatus status = len < 1 ? kPrimBadSize : CheckArguments(len, src, dstSin, dstCos))
    {
        return status;
    }
    return WalkGroups<kMathLanes>(SinCosJob<FastSinCosF64>{src, dstSin, dstCos}, len);
}
} // namespace prim::PRIM_LEVEL_NAMESPACE::math
