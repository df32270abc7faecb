#pragma once

#include "dsp/primitives/dispatch/Family.h"
#include "dsp/primitives/vector/Interleaved.h"

#include <cstdint>
#include <type_traits>

/// The vector kernels for the element types and layouts that have no entry: `kTypedComplexRow->VecMagnitudeC64Kernel`.
/// They stand outside the dispatch table, so that only a program that names them links them.
///
/// Kernels check nothing and need a `len` of at least 1. Arrays need no alignment, and an output may be the very same
/// array as an input of its type. A `scaleFactor` multiplies results by 2^-scaleFactor before they are rounded;
/// integer results are rounded to nearest, ties to even, and saturated.
namespace prim
{
PRIM_FAMILY(TypedArithmetic);
PRIM_FAMILY(TypedConversion);
PRIM_FAMILY(TypedReduction);
PRIM_FAMILY(TypedComplex);
PRIM_FAMILY(TypedThreshold);

using S8 = std::int8_t;
using U8 = std::uint8_t;
using S16 = std::int16_t;
using U16 = std::uint16_t;
using S32 = std::int32_t;
using S64 = std::int64_t;
using Half = std::uint16_t; ///< the bits of an IEEE 754 half-precision number
using CS16 = Interleaved<S16>;
using CS32 = Interleaved<S32>;
using CS64 = Interleaved<S64>;
using C32 = Interleaved<float>;
using C64 = Interleaved<double>;

/// Integer levels and values are passed by value, all others by address.
template <class T>
using Given = std::conditional_t<std::is_integral_v<T>, T, const T*>;

template <class From, class To = From, class... More>
using Map = void (*)(const From* src, To* dst, S32 len, More...) noexcept;

template <class T, class... More>
using MapInPlace = void (*)(T* srcDst, S32 len, More...) noexcept;

template <class From, class To, class... More>
using MapSplit = void (*)(const From* re, const From* im, To* dst, S32 len, More...) noexcept;

struct TypedArithmeticBodies
{
    template <class T>
    using Scaled = void (*)(const T* src, T* dst, std::int32_t len, std::int32_t scaleFactor) noexcept;

    Map<double> VecSqrF64Kernel;
    Map<C32> VecSqrC32Kernel;
    Map<C64> VecSqrC64Kernel;
    Scaled<U8> VecSqrU8ScaledKernel;
    Scaled<S16> VecSqrS16ScaledKernel;
    Scaled<U16> VecSqrU16ScaledKernel;
    Scaled<CS16> VecSqrCS16ScaledKernel;

    Map<double> VecAbsF64Kernel;
    Map<S16> VecAbsS16Kernel;
    Map<S32> VecAbsS32Kernel;

    /// The arrays must be distinct.
    Map<U8> VecFlip8Kernel;
    Map<U16> VecFlip16Kernel;
    MapInPlace<U8> VecFlip8InPlaceKernel;
    MapInPlace<U16> VecFlip16InPlaceKernel;

    /// The counterpart of VecMaxEveryF32InPlace().
    Map<float> VecMinEveryF32Kernel;
};

/// A `rndMode` of 0 rounds towards zero, any other to nearest. A NaN gives the integer 0. The thread's rounding mode
/// and invalid-operation flag are left as they were.
struct TypedConversionBodies
{
    template <class From, class To>
    using ToInteger = void (*)(const From* src, To* dst, std::int32_t len, std::int32_t rndMode,
                               std::int32_t scaleFactor) noexcept;
    template <class From>
    using ToHalf = void (*)(const From* src, Half* dst, std::int32_t len, std::int32_t rndMode) noexcept;

    Map<S8, float> VecConvertS8ToF32Kernel;
    Map<U8, float> VecConvertU8ToF32Kernel;
    Map<U16, float> VecConvertU16ToF32Kernel;
    Map<S32, double> VecConvertS32ToF64Kernel;

    ToInteger<float, S8> VecConvertF32ToS8Kernel;
    ToInteger<float, U8> VecConvertF32ToU8Kernel;
    ToInteger<float, S16> VecConvertF32ToS16Kernel;
    ToInteger<float, U16> VecConvertF32ToU16Kernel;
    ToInteger<float, S32> VecConvertF32ToS32Kernel;
    ToInteger<double, S32> VecConvertF64ToS32Kernel;

    /// Here a `rndMode` other than 0 means the thread's own rounding mode.
    ToInteger<Half, S16> VecConvertHalfToS16Kernel;
    Map<Half, float> VecConvertHalfToF32Kernel;
    ToHalf<S16> VecConvertS16ToHalfKernel;
    ToHalf<float> VecConvertF32ToHalfKernel;
};

struct TypedReductionBodies
{
    template <class T>
    using MinMax = void (*)(const T* src, std::int32_t len, T* pMin, T* pMax) noexcept;
    template <class T, class... More>
    using Extreme = void (*)(const T* src, std::int32_t len, T* pExtreme, More...) noexcept;
    template <class A, class B, class Result, class... More>
    using Dot = void (*)(const A* src1, const B* src2, std::int32_t len, Result* pResult, More...) noexcept;

    MinMax<double> VecMinMaxF64Kernel;
    MinMax<U8> VecMinMaxU8Kernel;
    MinMax<S16> VecMinMaxS16Kernel;
    MinMax<U16> VecMinMaxU16Kernel;
    MinMax<S32> VecMinMaxS32Kernel;
    Extreme<double> VecMaxF64Kernel;
    Extreme<double> VecMinF64Kernel;
    Extreme<S16> VecMaxS16Kernel;
    Extreme<S16> VecMinS16Kernel;

    /// The last argument receives the first position of the extreme.
    Extreme<double, std::int32_t*> VecMaxIndexF64Kernel;
    Extreme<double, std::int32_t*> VecMinIndexF64Kernel;

    /// `count` must be a multiple of 16.
    std::int32_t (*VecMaxBlockS16Kernel)(const S16* src, std::int32_t count) noexcept;
    std::int32_t (*VecMinBlockS16Kernel)(const S16* src, std::int32_t count) noexcept;

    /// The first position of `value`, or `count` if it has none.
    std::int32_t (*VecFindS16Kernel)(const S16* src, std::int32_t count, S16 value) noexcept;

    /// Products and sums are formed in the type of the result. Nothing is conjugated.
    Dot<float, float, double> VecDotProductF32ToF64Kernel;
    Dot<float, C32, C64> VecDotProductF32C32ToC64Kernel;
    Dot<C32, C32, C64> VecDotProductC32ToC64Kernel;
    Dot<float, C32, C32> VecDotProductF32C32Kernel;
    Dot<C32, C32, C32> VecDotProductC32Kernel;
    Dot<double, double, double> VecDotProductF64Kernel;
    Dot<double, C64, C64> VecDotProductF64C64Kernel;
    Dot<C64, C64, C64> VecDotProductC64Kernel;
    Dot<S16, S16, S64> VecDotProductS16ToS64Kernel;
    Dot<S16, S16, S64> VecDotProductS16ToS64BlockKernel;
    Dot<S16, CS16, CS64> VecDotProductS16CS16ToCS64Kernel;
    Dot<CS16, CS16, CS64> VecDotProductCS16ToCS64Kernel;

    /// These sum in double precision and multiply by the last argument before they round.
    Dot<S32, S32, S32, const double*> VecDotProductS32ScaledKernel;
    Dot<S32, CS32, CS32, const double*> VecDotProductS32CS32ScaledKernel;
    Dot<CS32, CS32, CS32, const double*> VecDotProductCS32ScaledKernel;
    Dot<S16, S32, S32, const double*> VecDotProductS16S32ScaledKernel;
};

/// A split kernel takes the real and the imaginary parts as two arrays.
struct TypedComplexBodies
{
    void (*VecMulC32InPlaceKernel)(const C32* src, C32* srcDst, std::int64_t len) noexcept;
    void (*VecPhaseSplitC32Kernel)(const float* re, const float* im, float* dst, std::int64_t len) noexcept;

    MapSplit<float, float> VecMagnitudeSplitC32Kernel;
    Map<C64, double> VecMagnitudeC64Kernel;
    MapSplit<double, double> VecMagnitudeSplitC64Kernel;
    Map<CS16, float> VecMagnitudeCS16ToF32Kernel;

    /// The last argument is the scale factor.
    Map<CS16, S16, std::int32_t> VecMagnitudeCS16ScaledKernel;
    MapSplit<S16, S16, std::int32_t> VecMagnitudeSplitCS16ScaledKernel;
    Map<CS32, S32, std::int32_t> VecMagnitudeCS32ScaledKernel;
};

/// A `mode` of 0 acts on what lies below the level and one of 1 on what lies above it. Any other mode counts as 0
/// for single precision and as 1 for all other types.
struct TypedThresholdBodies
{
    template <class T, class Level = T>
    using Clamp = void (*)(Given<Level> level, const T* src, T* dst, std::int32_t len, std::int32_t mode) noexcept;
    template <class T, class Level = T>
    using ClampInPlace = void (*)(Given<Level> level, T* srcDst, std::int32_t len, std::int32_t mode) noexcept;

    /// The arguments after `len` are given as these types.
    template <class T, class... Levels>
    using Threshold = Map<T, T, Given<Levels>...>;
    template <class T, class... Levels>
    using ThresholdInPlace = MapInPlace<T, Given<Levels>...>;

    /// Elements beyond the level become the level, and so do NaNs.
    ClampInPlace<float> VecClampF32InPlaceKernel;
    ClampInPlace<double> VecClampF64InPlaceKernel;
    Clamp<float> VecClampF32Kernel;
    Clamp<double> VecClampF64Kernel;
    Clamp<S16> VecClampS16Kernel;
    ThresholdInPlace<S32, S32> VecClampBelowS32InPlaceKernel;
    ThresholdInPlace<S32, S32> VecClampAboveS32InPlaceKernel;
    Threshold<S32, S32> VecClampBelowS32Kernel;
    Threshold<S32, S32> VecClampAboveS32Kernel;

    /// Magnitudes beyond a positive level become the level; signs are kept.
    Threshold<float, float> VecClampMagnitudeBelowF32Kernel;
    Threshold<float, float> VecClampMagnitudeAboveF32Kernel;
    Threshold<double, double> VecClampMagnitudeBelowF64Kernel;
    Threshold<double, double> VecClampMagnitudeAboveF64Kernel;
    Threshold<S16, S16> VecClampMagnitudeBelowS16Kernel;
    Threshold<S16, S16> VecClampMagnitudeAboveS16Kernel;
    Threshold<S32, S32> VecClampMagnitudeBelowS32Kernel;
    Threshold<S32, S32> VecClampMagnitudeAboveS32Kernel;

    /// The same with phases kept; a zero is raised to (level, 0). In single precision the scaling is approximate, and
    /// up to three neighbours of an element that changes may move by a millionth.
    Clamp<CS16, S16> VecClampMagnitudeCS16Kernel;
    Clamp<C64, double> VecClampMagnitudeC64Kernel;
    Clamp<C32, float> VecClampMagnitudeC32Kernel;
    ClampInPlace<C32, float> VecClampMagnitudeC32InPlaceKernel;

    /// Given a level and a value, which replaces the elements beyond the level. A NaN counts as below.
    Threshold<float, float, float> VecReplaceBelowF32Kernel;
    Threshold<float, float, float> VecReplaceAboveF32Kernel;
    Threshold<double, double, double> VecReplaceBelowF64Kernel;
    Threshold<double, double, double> VecReplaceAboveF64Kernel;
    ThresholdInPlace<double, double, double> VecReplaceBelowF64InPlaceKernel;
    ThresholdInPlace<double, double, double> VecReplaceAboveF64InPlaceKernel;
    Threshold<S16, S16, S16> VecReplaceBelowS16Kernel;
    Threshold<S16, S16, S16> VecReplaceAboveS16Kernel;

    /// The same by magnitude. Here a NaN counts as above.
    Threshold<CS16, S16, CS16> VecReplaceMagnitudeBelowCS16Kernel;
    Threshold<CS16, S16, CS16> VecReplaceMagnitudeAboveCS16Kernel;
    Threshold<C32, float, C32> VecReplaceMagnitudeBelowC32Kernel;
    Threshold<C32, float, C32> VecReplaceMagnitudeAboveC32Kernel;
    Threshold<C64, double, C64> VecReplaceMagnitudeBelowC64Kernel;
    Threshold<C64, double, C64> VecReplaceMagnitudeAboveC64Kernel;
    ThresholdInPlace<C64, double, C64> VecReplaceMagnitudeBelowC64InPlaceKernel;
    ThresholdInPlace<C64, double, C64> VecReplaceMagnitudeAboveC64InPlaceKernel;

    /// Given the lower level and its value, then the upper level and its value. A NaN counts as below.
    template <class T>
    using Outside = Threshold<T, T, T, T, T>;
    template <class T>
    using OutsideInPlace = ThresholdInPlace<T, T, T, T, T>;

    Outside<float> VecReplaceOutsideF32Kernel;
    Outside<double> VecReplaceOutsideF64Kernel;
    Outside<S16> VecReplaceOutsideS16Kernel;
    Outside<S32> VecReplaceOutsideS32Kernel;
    OutsideInPlace<float> VecReplaceOutsideF32InPlaceKernel;
    OutsideInPlace<double> VecReplaceOutsideF64InPlaceKernel;
    OutsideInPlace<S16> VecReplaceOutsideS16InPlaceKernel;
    OutsideInPlace<S32> VecReplaceOutsideS32InPlaceKernel;
};
} // namespace prim
