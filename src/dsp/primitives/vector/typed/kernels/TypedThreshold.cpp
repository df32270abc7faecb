#include "dsp/primitives/vector/Clamp.h"
#include "dsp/primitives/vector/Convert.h"
#include "dsp/primitives/vector/typed/Groups.h"
#include "dsp/primitives/vector/typed/TypedKernels.h"

namespace prim::PRIM_LEVEL_NAMESPACE
{
namespace
{
enum class Side
{
    Below,
    Above,
};
using enum Side;

template <class T>
T ValueOf(Given<T> given) noexcept
{
    if constexpr (std::is_integral_v<T>)
        return given;
    else
        return *given;
}

template <class T>
bool MeansAbove(S32 mode) noexcept
{
    return std::is_same_v<T, float> ? mode == 1 : mode != 0;
}

// Real numbers

template <class T>
void Clamp(Given<T> level, const T* src, T* dst, S32 len, S32 mode) noexcept
{
    ClampKernel(src, dst, len, ValueOf<T>(level), MeansAbove<T>(mode));
}

/// The in-place form of a kernel that takes its level first.
template <auto Kernel, class Level, class T>
void ClampInPlace(Level level, T* srcDst, S32 len, S32 mode) noexcept
{
    Kernel(level, srcDst, srcDst, len, mode);
}

template <Side Beyond>
void ClampIntegers(const S32* src, S32* dst, S32 len, S32 level) noexcept
{
    ClampKernel(src, dst, len, level, Beyond == Above);
}

template <Side Beyond, class T>
void ClampMagnitude(const T* src, T* dst, S32 len, Given<T> givenLevel) noexcept
{
    const T level = ValueOf<T>(givenLevel);
    const auto negated = static_cast<T>(0 - static_cast<std::conditional_t<std::is_integral_v<T>, S64, T>>(level));
    const auto clamp = [=]<class P>(P x) {
        const P high = Broadcast<P>(level);
        const P low = Broadcast<P>(negated);
        if constexpr (Beyond == Above)
            return Max(Min(x, high), low);
        else if constexpr (std::is_integral_v<T>)
            return Select(x < 0, Min(x, low), Max(x, high));
        else
            return Or(Max(Abs(x), high), SignOf(x));
    };
    Transform(dst, len, clamp, src);
}

/// `value` where `x` lies beyond `level`, else `otherwise`. A NaN lies below every level.
template <Side Beyond, class P>
PRIM_INLINE P WhereBeyond(P x, Element<P> level, Element<P> value, P otherwise) noexcept
{
    if constexpr (Beyond == Above)
        return Select(x > level, Broadcast<P>(value), otherwise);
    else
        return Select(x >= level, otherwise, Broadcast<P>(value));
}

template <Side Beyond, class T>
void Replace(const T* src, T* dst, S32 len, Given<T> givenLevel, Given<T> givenValue) noexcept
{
    const T level = ValueOf<T>(givenLevel);
    const T value = ValueOf<T>(givenValue);
    Transform(
        dst, len, [=](auto x) { return WhereBeyond<Beyond>(x, level, value, x); }, src);
}

template <class T>
void ReplaceOutside(const T* src, T* dst, S32 len, Given<T> levelLT, Given<T> valueLT, Given<T> levelGT,
                    Given<T> valueGT) noexcept
{
    const auto replace = [low = ValueOf<T>(levelLT), lowValue = ValueOf<T>(valueLT), high = ValueOf<T>(levelGT),
                          highValue = ValueOf<T>(valueGT)](auto x) {
        return WhereBeyond<Below>(x, low, lowValue, WhereBeyond<Above>(x, high, highValue, x));
    };
    Transform(dst, len, replace, src);
}

// Complex numbers

/// The squared magnitude of each interleaved value, in both its lanes. Those of integers are exact.
template <class P>
PRIM_INLINE auto SquaredMagnitudes(P z) noexcept
{
    if constexpr (std::is_integral_v<Element<P>>)
    {
        const U32x4 parts = BitsOf(WidenTo32Bits(z));
        return parts * parts + Permute<kOtherPart>(parts * parts);
    }
    else
    {
        return z * z + Permute<kOtherPart>(z * z);
    }
}

template <Side Beyond, class T>
void ReplaceByMagnitude(const Interleaved<T>* src, Interleaved<T>* dst, S32 len, Given<T> level,
                        const Interleaved<T>* value) noexcept
{
    using P = std::conditional_t<std::is_integral_v<T>, Pack<T, 4>, Wide<T>>;
    const auto limit = SquaredMagnitudes(JoinParts(Broadcast<P>(ValueOf<T>(level)), P{}));
    const P values = JoinParts(Broadcast<P>(value->re), Broadcast<P>(value->im));
    TransformPairs<kLanes<P> / 2>(src, dst, len, [=](P z) {
        const auto squares = SquaredMagnitudes(z);
        const auto isBeyond = Beyond == Below ? squares < limit : ~(squares <= limit);
        return Select(Convert<Element<Bits<P>>>(isBeyond), values, z);
    });
}

/// Scales one value to the level if it lies beyond it, and leaves the last step to `finish(z, factor)`.
template <class Finish>
PRIM_INLINE F64x2 ScaleToLevel(F64x2 z, double level, bool above, Finish finish) noexcept
{
    const double square = SquaredMagnitudes(z)[0];
    const double limit = level * level;
    if (!(above ? square > limit : square < limit))
    {
        return z;
    }
    return square == 0.0 ? F64x2{level, z[1]} : finish(z, Sqrt(limit / square));
}

void ClampComplexDoubles(const double* level, const C64* src, C64* dst, S32 len, S32 mode) noexcept
{
    TransformPairs<1>(src, dst, len, [limit = *level, mode](F64x2 z) {
        return ScaleToLevel(z, limit, MeansAbove<double>(mode), [](F64x2 x, double factor) { return x * factor; });
    });
}

void ClampComplexIntegers(S16 level, const CS16* src, CS16* dst, S32 len, S32 mode) noexcept
{
    // Lowered parts are rounded down and raised ones up, so that no result stays beyond the level. The margins keep
    // a part that scales to a whole number from moving on to the next.
    const bool above = MeansAbove<S16>(mode);
    const double bias = above ? 1.25e-11 : 0.9999999999582077;
    const auto finish = [bias](F64x2 z, double factor) {
        return Or(Min(Abs(z) * factor + bias, Broadcast<F64x2>(INT16_MAX)), SignOf(z));
    };
    TransformPairs<1>(src, dst, len, [=](Pack<S16, 2> z) {
        return Convert<S16>(Convert<S32>(ScaleToLevel(Convert<double>(z), level, above, finish)));
    });
}

/// Clamps `Count` values as one group: if any lies beyond the level, all are multiplied by an approximate factor.
template <int Count>
PRIM_INLINE void ClampGroup(const C32* src, C32* dst, float level, bool above) noexcept
{
    C32 values[4];
    for (int k = 0; k < 4; ++k)
    {
        values[k] = At(src, k % Count);
    }
    Parts<F32x4> z = LoadParts<F32x4>(values);
    const F32x4 limit = Broadcast<F32x4>(level * level);
    const F32x4 squares = z.SquaredMagnitude();
    const auto isBeyond = above ? limit < squares : ~(limit <= squares);
    if (Any(isBeyond))
    {
        const auto isZero = isBeyond & (squares == 0.0f);
        z.re = Select(isZero, z.re + level, z.re);
        const F32x4 divisors = Select(isBeyond & ~isZero, squares, limit);
        const F32x4 estimate = ReciprocalSqrtEstimate(divisors);
        F32x4 factors = (0.5f * level * estimate) * (3.0f - divisors * estimate * estimate);

        // The estimate takes a denormal for zero.
        if (const auto isDenormal = divisors < 0x1p-126f; Any(isDenormal))
        {
            factors = Select(isDenormal, level / Sqrt(divisors), factors);
        }
        z = {z.re * factors, z.im * factors};
    }
    for (int k = 0; k < Count; ++k)
    {
        Store(dst + k, C32{z.re[k], z.im[k]});
    }
}

void ClampComplexFloats(const float* givenLevel, const C32* src, C32* dst, S32 len, S32 mode) noexcept
{
    const float level = *givenLevel;
    const bool above = MeansAbove<float>(mode);
    Index i = HeadLength(src, sizeof(F32x4));
    if (i > 0)
    {
        ClampGroup<1>(src, dst, level, above);
    }
    for (; len - i >= 4; i += 4)
    {
        ClampGroup<4>(src + i, dst + i, level, above);
    }
    if (len - i >= 2)
    {
        ClampGroup<2>(src + i, dst + i, level, above);
        i += 2;
    }
    if (i < len)
    {
        ClampGroup<1>(src + i, dst + i, level, above);
    }
}
} // namespace

constinit const TypedThresholdBodies kTypedThresholdBodies{
    .VecClampF32InPlaceKernel = ClampInPlace<Clamp<float>>,
    .VecClampF64InPlaceKernel = ClampInPlace<Clamp<double>>,
    .VecClampF32Kernel = Clamp<float>,
    .VecClampF64Kernel = Clamp<double>,
    .VecClampS16Kernel = Clamp<S16>,
    .VecClampBelowS32InPlaceKernel = InPlace<ClampIntegers<Below>>,
    .VecClampAboveS32InPlaceKernel = InPlace<ClampIntegers<Above>>,
    .VecClampBelowS32Kernel = ClampIntegers<Below>,
    .VecClampAboveS32Kernel = ClampIntegers<Above>,
    .VecClampMagnitudeBelowF32Kernel = ClampMagnitude<Below, float>,
    .VecClampMagnitudeAboveF32Kernel = ClampMagnitude<Above, float>,
    .VecClampMagnitudeBelowF64Kernel = ClampMagnitude<Below, double>,
    .VecClampMagnitudeAboveF64Kernel = ClampMagnitude<Above, double>,
    .VecClampMagnitudeBelowS16Kernel = ClampMagnitude<Below, S16>,
    .VecClampMagnitudeAboveS16Kernel = ClampMagnitude<Above, S16>,
    .VecClampMagnitudeBelowS32Kernel = ClampMagnitude<Below, S32>,
    .VecClampMagnitudeAboveS32Kernel = ClampMagnitude<Above, S32>,
    .VecClampMagnitudeCS16Kernel = ClampComplexIntegers,
    .VecClampMagnitudeC64Kernel = ClampComplexDoubles,
    .VecClampMagnitudeC32Kernel = ClampComplexFloats,
    .VecClampMagnitudeC32InPlaceKernel = ClampInPlace<ClampComplexFloats>,
    .VecReplaceBelowF32Kernel = Replace<Below, float>,
    .VecReplaceAboveF32Kernel = Replace<Above, float>,
    .VecReplaceBelowF64Kernel = Replace<Below, double>,
    .VecReplaceAboveF64Kernel = Replace<Above, double>,
    .VecReplaceBelowF64InPlaceKernel = InPlace<Replace<Below, double>>,
    .VecReplaceAboveF64InPlaceKernel = InPlace<Replace<Above, double>>,
    .VecReplaceBelowS16Kernel = Replace<Below, S16>,
    .VecReplaceAboveS16Kernel = Replace<Above, S16>,
    .VecReplaceMagnitudeBelowCS16Kernel = ReplaceByMagnitude<Below, S16>,
    .VecReplaceMagnitudeAboveCS16Kernel = ReplaceByMagnitude<Above, S16>,
    .VecReplaceMagnitudeBelowC32Kernel = ReplaceByMagnitude<Below, float>,
    .VecReplaceMagnitudeAboveC32Kernel = ReplaceByMagnitude<Above, float>,
    .VecReplaceMagnitudeBelowC64Kernel = ReplaceByMagnitude<Below, double>,
    .VecReplaceMagnitudeAboveC64Kernel = ReplaceByMagnitude<Above, double>,
    .VecReplaceMagnitudeBelowC64InPlaceKernel = InPlace<ReplaceByMagnitude<Below, double>>,
    .VecReplaceMagnitudeAboveC64InPlaceKernel = InPlace<ReplaceByMagnitude<Above, double>>,
    .VecReplaceOutsideF32Kernel = ReplaceOutside<float>,
    .VecReplaceOutsideF64Kernel = ReplaceOutside<double>,
    .VecReplaceOutsideS16Kernel = ReplaceOutside<S16>,
    .VecReplaceOutsideS32Kernel = ReplaceOutside<S32>,
    .VecReplaceOutsideF32InPlaceKernel = InPlace<ReplaceOutside<float>>,
    .VecReplaceOutsideF64InPlaceKernel = InPlace<ReplaceOutside<double>>,
    .VecReplaceOutsideS16InPlaceKernel = InPlace<ReplaceOutside<S16>>,
    .VecReplaceOutsideS32InPlaceKernel = InPlace<ReplaceOutside<S32>>,
};
} // namespace prim::PRIM_LEVEL_NAMESPACE
