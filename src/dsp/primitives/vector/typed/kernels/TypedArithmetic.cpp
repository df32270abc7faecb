/*
 * Squares, rectifies, reverses and takes pairwise minima for element types that the main table
 * does not serve. Real operations without scaling go element by element through Transform, while
 * complex and scaled squares work on fixed groups whose last, partial one is padded with zeros.
 * Scaled squares are formed in 32-bit integers and leave rounding and limiting to ShiftRounded.
 */
#include "dsp/primitives/vector/Convert.h"
#include "dsp/primitives/vector/Flip.h"
#include "dsp/primitives/vector/typed/Groups.h"
#include "dsp/primitives/vector/typed/Rounding.h"
#include "dsp/primitives/vector/typed/TypedKernels.h"

namespace prim::PRIM_LEVEL_NAMESPACE
{
namespace
{
void Square(const double* src, double* dst, S32 len) noexcept
{
    Transform(
        dst, len, [](auto x) { return x * x; }, src);
}

template <class T>
void ComplexSquare(const Interleaved<T>* src, Interleaved<T>* dst, S32 len) noexcept
{
    TransformPairs<kLanes<Wide<T>> / 2>(src, dst, len, [](Wide<T> z) {
        const Wide<T> squares = z * z;
        const Wide<T> product = z * Permute<kOtherPart>(z);
        // Even lanes come from the difference and odd lanes from the doubled product. For 3+4i the
        // squares are {9, 16}, the difference {-7, 7} and the doubled product {24, 24}, which join
        // to -7+24i.
        return JoinParts(squares - Permute<kOtherPart>(squares), product + product);
    });
}

template <class T>
void ScaledSquare(const T* src, T* dst, S32 len, S32 scaleFactor) noexcept
{
    const auto group = [scaleFactor](const T* values) {
        constexpr T kHighest = std::numeric_limits<T>::max();
        // Unsigned lanes hold even 65535 squared, and a negative x still squares correctly modulo
        // 2^32. A U8 of 20 with a scale factor of 5 gives 400 / 32 = 12.5, which rounds to 12.
        const U32x4 x = BitsOf(WidenTo32Bits(Load<Pack<T, 4>>(values)));
        return Convert<T>(ShiftRounded(x * x, scaleFactor, Broadcast<U32x4>(kHighest)));
    };
    TransformGroups<4>(dst, len, group, src);
}

void ScaledComplexSquare(const CS16* src, CS16* dst, S32 len, S32 scaleFactor) noexcept
{
    TransformPairs<2>(src, dst, len, [scaleFactor](Pack<S16, 4> pairs) {
        const S32x4 z = WidenTo32Bits(pairs);
        const S32x4 squares = z * z;
        const S32x4 parts = JoinParts(squares - Permute<kOtherPart>(squares), z * Permute<kOtherPart>(z));

        // Twice the product can reach 2^31, so the rounding is done on unsigned magnitudes.
        const auto isNegative = parts < 0;
        // Only the imaginary lanes are doubled; the real ones are already complete.
        const U32x4 magnitudes = BitsOf(Select(isNegative, -parts, parts)) * U32x4{1, 2, 1, 2};
        // Negative results may reach 32768 in magnitude and others only 32767, so both ends of the
        // 16-bit range are usable and the final conversion cannot overflow.
        const U32x4 limits = Select(isNegative, Broadcast<U32x4>(-INT16_MIN), Broadcast<U32x4>(INT16_MAX));
        const auto rounded = BitCast<S32x4>(ShiftRounded(magnitudes, scaleFactor, limits));
        return Convert<S16>(Select(isNegative, -rounded, rounded));
    });
}

template <class T>
void Rectify(const T* src, T* dst, S32 len) noexcept
{
    const auto magnitude = []<class P>(P x) {
        if constexpr (std::is_floating_point_v<T>)
        {
            return Abs(x);
        }
        else
        {
            constexpr T kLowestNegatable = -std::numeric_limits<T>::max();
            // The lowest integer has no positive counterpart, so it is raised by one before
            // negation: an S16 of -32768 gives 32767, and -5 gives 5.
            return Max(x, static_cast<P>(-Max(x, Broadcast<P>(kLowestNegatable))));
        }
    };
    Transform(dst, len, magnitude, src);
}

void MinEvery(const float* src, float* srcDst, S32 len) noexcept
{
    // The second array is input as well as output. Its element is the second operand, so it stays
    // if the offered one is NaN.
    Transform(
        srcDst, len, [](auto offered, auto held) { return Min(offered, held); }, src, srcDst);
}
} // namespace

constinit const TypedArithmeticBodies kTypedArithmeticBodies{
    .VecSqrF64Kernel = Square,
    .VecSqrC32Kernel = ComplexSquare<float>,
    .VecSqrC64Kernel = ComplexSquare<double>,
    .VecSqrU8ScaledKernel = ScaledSquare<U8>,
    .VecSqrS16ScaledKernel = ScaledSquare<S16>,
    .VecSqrU16ScaledKernel = ScaledSquare<U16>,
    .VecSqrCS16ScaledKernel = ScaledComplexSquare,
    .VecAbsF64Kernel = Rectify<double>,
    .VecAbsS16Kernel = Rectify<S16>,
    .VecAbsS32Kernel = Rectify<S32>,
    .VecFlip8Kernel = FlipKernel<U8>,
    .VecFlip16Kernel = FlipKernel<U16>,
    .VecFlip8InPlaceKernel = FlipInPlaceKernel<U8>,
    .VecFlip16InPlaceKernel = FlipInPlaceKernel<U16>,
    .VecMinEveryF32Kernel = MinEvery,
};
} // namespace prim::PRIM_LEVEL_NAMESPACE
