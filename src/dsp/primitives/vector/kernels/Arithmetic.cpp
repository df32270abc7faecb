/*
 * Implements the element-wise arithmetic and the conversions to float for one level. Most bodies
 * hand a generic lambda to CheckedTransform(), which checks the arguments and lets Transform()
 * apply it to packs and single elements alike, hence the lambdas that are templates over P.
 * Constants that make the work trivial, such as adding 0 or scaling by 1, are sent to a cheaper
 * body first, and that body then has to make the checks. kArithmeticBodies at the end publishes
 * the functions.
 */
#include "dsp/primitives/vector/Convert.h"
#include "dsp/primitives/vector/Deinterleave.h"
#include "dsp/primitives/vector/VectorBodies.h"

#include <cmath>
#include <limits>

namespace prim::PRIM_LEVEL_NAMESPACE
{
namespace
{
// Of two NaN operands the processor passes on the left one, but the compiler feels free to exchange the operands of
// `*` and `+`. Where every level must give the same NaN, the instruction is spelled out.
#if PRIM_LEVEL >= 4
#define PRIM_IN_ORDER(instruction, left, right) asm("v" instruction " %2, %1, %0" : "=x"(left) : "x"(left), "x"(right))
#else
// The destination stands last in this syntax and doubles as the left operand, so `left` is both
// read and overwritten.
#define PRIM_IN_ORDER(instruction, left, right) asm(instruction " %1, %0" : "+x"(left) : "x"(right))
#endif

// `left` is a copy, so the instruction may leave its result there. A scalar needs the ss form,
// since ps would also multiply whatever the upper lanes of the register hold.
template <class P>
PRIM_INLINE P MultiplyInOrder(P left, P right) noexcept
{
    if constexpr (Scalar<P>)
        PRIM_IN_ORDER("mulss", left, right);
    else
        PRIM_IN_ORDER("mulps", left, right);
    return left;
}

template <class P>
PRIM_INLINE P AddInOrder(P left, P right) noexcept
{
    if constexpr (Scalar<P>)
        PRIM_IN_ORDER("addss", left, right);
    else
        PRIM_IN_ORDER("addps", left, right);
    return left;
}

// With the plain operator it is open which of two NaN operands survives.
constexpr auto kSum = [](auto a, auto b) { return a + b; };
constexpr auto kDifference = [](auto minuend, auto subtrahend) { return minuend - subtrahend; };

/// The whole body of an element-wise entry without shortcuts.
template <class Operation, class... Sources>
PRIM_INLINE PrimStatus CheckedTransform(float* dst, std::int32_t len, Operation operation,
                                        const Sources*... sources) noexcept
{
    const PrimStatus status = CheckArguments(len, dst, sources...);
    if (status == kPrimOk)
    {
        Transform(dst, len, operation, sources...);
    }
    return status;
}

/// Like CheckedTransform(), but writes past the caches once the three arrays come to about a megabyte.
template <class Operation>
PRIM_INLINE PrimStatus Combine(const float* a, const float* b, float* dst, std::int32_t len,
                               Operation operation) noexcept
{
    // Three arrays of 87,376 floats take 1,048,512 bytes, 64 short of a mebibyte.
    constexpr Index kLongestCached = 87'376;
    // A destination off the float grid never reaches a pack boundary in whole elements, which
    // streaming stores need. The length is still unchecked here; a negative one takes this branch
    // and meets the checks in CheckedTransform().
    if (kIsReference || len <= kLongestCached || !IsAligned(dst, sizeof(float)))
    {
        return CheckedTransform(dst, len, operation, a, b);
    }
    if (const PrimStatus status = CheckArguments(len, a, b, dst))
    {
        return status;
    }
    WalkStreaming(dst, len, [=](auto width, Index i) { return operation(width.Read(a + i), width.Read(b + i)); });
    return kPrimOk;
}

PrimStatus AddConst(const float* src, float value, float* dst, std::int32_t len) noexcept
{
    // True for -0 as well. The copy keeps an element of -0, which adding +0 would turn into +0.
    if (value == 0.0f)
    {
        return kMemoryBodies.copyF32(src, dst, len);
    }
    return CheckedTransform(
        dst, len, [value](auto x) { return x + value; }, src);
}

PrimStatus AddConstInPlace(float value, float* srcDst, std::int32_t len) noexcept
{
    return value == 0.0f ? CheckArguments(len, srcDst) : AddConst(srcDst, value, srcDst, len);
}

// Clamps to [-bound, bound] and then adds `value`. With bound 1 and value 0.5, 3 gives 1.5, -3
// gives -0.5, and an infinity counts as 0 and gives 0.5.
PrimStatus BoundAddConst(const float* src, float bound, float value, float* dst, std::int32_t len) noexcept
{
    const auto operation = [bound, value]<class P>(P x) {
        constexpr float kLargestFinite = std::numeric_limits<float>::max();
        const P highest = Broadcast<P>(bound);
        // A NaN compares false, so that its lanes become +0 as those of the infinities do.
        P finite = x;
        if constexpr (Scalar<P>)
            finite = std::abs(x) <= kLargestFinite ? x : 0.0f;
        else
            finite = And(x, Abs(x) <= Broadcast<P>(kLargestFinite));
        // Min comes last, so a negative bound wins over its own negation and every element becomes
        // bound + value.
        return Min(Max(finite, -highest), highest) + Broadcast<P>(value);
    };
    return CheckedTransform(dst, len, operation, src);
}

PrimStatus Add(const float* src1, const float* src2, float* dst, std::int32_t len) noexcept
{
    return Combine(src1, src2, dst, len, kSum);
}

PrimStatus AddInPlace(const float* src, float* srcDst, std::int32_t len) noexcept
{
    return CheckedTransform(srcDst, len, kSum, srcDst, src);
}

PrimStatus Sub(const float* src1, const float* src2, float* dst, std::int32_t len) noexcept
{
    // The sources are exchanged because src1 is the subtrahend: 2 in src1 and 5 in src2 give 3.
    return Combine(src2, src1, dst, len, kDifference);
}

PrimStatus SubInPlace(const float* src, float* srcDst, std::int32_t len) noexcept
{
    return CheckedTransform(srcDst, len, kDifference, srcDst, src);
}

PrimStatus MulConstInPlace(float value, float* srcDst, std::int32_t len) noexcept
{
    if (value == 1.0f)
    {
        return CheckArguments(len, srcDst);
    }
    // NaNs and infinities are zeroed too, although their product with 0 would be NaN.
    if (value == 0.0f)
    {
        return kMemoryBodies.zeroF32(srcDst, len);
    }
    const auto scale = [value]<class P>(P x) { return MultiplyInOrder(x, Broadcast<P>(value)); };
    return CheckedTransform(srcDst, len, scale, srcDst);
}

// Adds first and scales afterwards: with add 1 and scale 2, an element of 3 becomes 8.
PrimStatus AddMulConstInPlace(float add, float scale, float* srcDst, std::int32_t len) noexcept
{
    // A scale of 0 makes the addend irrelevant and an addend of 0 leaves only the scaling, so
    // MulConstInPlace() covers both with its own shortcuts.
    if (add == 0.0f || scale == 0.0f)
    {
        return MulConstInPlace(scale, srcDst, len);
    }
    if (scale == 1.0f)
    {
        return AddConstInPlace(add, srcDst, len);
    }
    const auto operation = [add, scale]<class P>(P x) { return MultiplyInOrder(x + add, Broadcast<P>(scale)); };
    return CheckedTransform(srcDst, len, operation, srcDst);
}

/// Whether a loop that runs upwards reads from `src` what it has just written to `dst`.
bool FeedsBack(const float* src, const float* dst, Index len) noexcept
{
    // The addresses are compared as numbers, since the pointers may belong to different arrays.
    // Equal addresses do not count: each element is then read before it is overwritten.
    return AddressOf(dst) > AddressOf(src) && AddressOf(dst) < AddressOf(src + len);
}

PrimStatus AddProduct(const float* src1, const float* src2, float* srcDst, std::int32_t len) noexcept
{
    if (const PrimStatus status = CheckArguments(len, src1, src2, srcDst))
    {
        return status;
    }
    // The product is the left operand of the addition, so its NaN wins over one in the sum.
    // Product and sum are rounded separately; a fused instruction would change the last bits.
    const auto accumulate = [](auto a, auto b, auto sum) { return AddInOrder(MultiplyInOrder(a, b), sum); };
    if (FeedsBack(src1, srcDst, len) || FeedsBack(src2, srcDst, len))
    {
        // Going one element at a time lets each step see the result of the one before. If srcDst
        // is src1 + 1, src1 starts as 1, 1, 1 and src2 is all ones, the results are 2 and 3; a
        // pack would load the old values and give 2 and 2.
        TransformBy<1>(srcDst, len, accumulate, src1, src2, srcDst);
    }
    else
    {
        Transform(srcDst, len, accumulate, src1, src2, srcDst);
    }
    return kPrimOk;
}

PrimStatus Square(const float* src, float* dst, std::int32_t len) noexcept
{
    return CheckedTransform(
        dst, len, [](auto x) { return x * x; }, src);
}

PrimStatus Rectify(const float* src, float* dst, std::int32_t len) noexcept
{
    return CheckedTransform(
        dst, len, [](auto x) { return Abs(x); }, src);
}

// Fits only bodies that take source, destination and length and that allow the two arrays to be
// the same.
template <auto Body>
PrimStatus InPlace(float* srcDst, std::int32_t len) noexcept
{
    return Body(srcDst, srcDst, len);
}

PrimStatus DeinterleaveStereoS16(const std::int16_t* src, float* dst0, float* dst1, std::int32_t len, float scale,
                                 bool swapBytes) noexcept
{
    if (const PrimStatus status = CheckArguments(len, src, dst0, dst1))
    {
        return status;
    }
    // The choice is a template argument, so it is made once per call and not for each sample.
    if (swapBytes)
    {
        DeinterleaveStereoS16Kernel<true>(src, dst0, dst1, len, scale);
    }
    else
    {
        DeinterleaveStereoS16Kernel<false>(src, dst0, dst1, len, scale);
    }
    return kPrimOk;
}

template <class Integer>
PrimStatus ConvertToFloat(const Integer* src, float* dst, std::int32_t len) noexcept
{
    if (const PrimStatus status = CheckArguments(len, src, dst))
    {
        return status;
    }
    IntegerToRealKernel(src, dst, len);
    return kPrimOk;
}

PrimStatus ConvertScale(const std::int32_t* src, float scale, float* dst, std::int32_t len) noexcept
{
    if (scale == 1.0f)
    {
        return ConvertToFloat(src, dst, len);
    }
    if (const PrimStatus status = CheckArguments(len, src, dst))
    {
        return status;
    }
    // The checks have to come first, because the zero fill never sees `src` and could not report
    // it.
    if (scale == 0.0f)
    {
        return kMemoryBodies.zeroF32(dst, len);
    }
    IntegerToRealKernel(src, dst, len, [scale]<class P>(P real) { return MultiplyInOrder(real, Broadcast<P>(scale)); });
    return kPrimOk;
}
} // namespace

// constinit guarantees that the table is filled before any dynamic initialization runs, so static
// constructors elsewhere can already use it.
constinit const ArithmeticBodies kArithmeticBodies{
    .addConstF32 = AddConst,
    .addConstF32InPlace = AddConstInPlace,
    .boundAddConstF32 = BoundAddConst,
    .addF32 = Add,
    .addF32InPlace = AddInPlace,
    .subF32 = Sub,
    .subF32InPlace = SubInPlace,
    .mulConstF32InPlace = MulConstInPlace,
    .addMulConstF32InPlace = AddMulConstInPlace,
    .addProductF32 = AddProduct,
    .sqrF32 = Square,
    .sqrF32InPlace = InPlace<Square>,
    .absF32 = Rectify,
    .absF32InPlace = InPlace<Rectify>,
    .deinterleaveStereoS16ToF32 = DeinterleaveStereoS16,
    .convertS16ToF32 = ConvertToFloat<std::int16_t>,
    .convertS32ToF32 = ConvertToFloat<std::int32_t>,
    .convertScaleS32ToF32 = ConvertScale,
};
} // namespace prim::PRIM_LEVEL_NAMESPACE
