#include "dsp/primitives/vector/Convert.h"
#include "dsp/primitives/vector/typed/Groups.h"
#include "dsp/primitives/vector/typed/Rounding.h"
#include "dsp/primitives/vector/typed/TypedKernels.h"

namespace prim::PRIM_LEVEL_NAMESPACE
{
namespace
{
constexpr float kInfinity = __builtin_inff();

// A half has 13 fraction bits fewer than a float, and an exponent bias that is smaller by 112.
constexpr int kExtraFractionBits = 13;
constexpr std::uint32_t kBiasDifference = 112u << 23;
constexpr std::uint32_t kHalfSign = 0x8000;
constexpr std::uint32_t kHalfInfinity = 0x7C00;
constexpr std::uint32_t kLargestHalf = 0x7BFF;
constexpr std::uint32_t kSmallestNormalHalf = 0x0400;
constexpr float kDenormalHalfStep = 0x1p-24f;

template <class Real, class Integer>
void RealToInteger(const Real* src, Integer* dst, S32 len, S32 rndMode, S32 scaleFactor) noexcept
{
    const bool truncate = rndMode == 0;
    RunRounding(!truncate, [=] {
        const Real factor = FactorOf<float>(scaleFactor);
        const auto group = [=](const Real* values) {
            return RoundSaturated<Integer>(Load<Narrow<Real>>(values) * factor, truncate);
        };
        TransformGroups<kLanes<Narrow<Real>>>(dst, len, group, src);
    });
}

F32x4 LoadHalves(const Half* src) noexcept
{
    const U32x4 half = BitsOf(WidenTo32Bits(Load<Pack<Half, 4>>(src)));
    const U32x4 magnitude = half & ~kHalfSign;
    const U32x4 normal = (magnitude << kExtraFractionBits) + kBiasDifference;
    const F32x4 denormal = Convert<float>(BitCast<S32x4>(magnitude)) * kDenormalHalfStep;

    // Adding the difference once more turns the highest exponent of a half into that of a float.
    U32x4 bits = Select(magnitude >= kHalfInfinity, normal + kBiasDifference, normal);
    bits = Select(magnitude < kSmallestNormalHalf, BitsOf(denormal), bits);
    return BitCast<F32x4>(bits | (half & kHalfSign) << 16);
}

/// Unless it truncates, the thread must be rounding to nearest.
Pack<Half, 4> HalvesOf(F32x4 x, bool truncate) noexcept
{
    const F32x4 magnitude = Abs(x);
    const U32x4 rebiased = BitsOf(magnitude) - kBiasDifference;
    const U32x4 normal = truncate ? Min(rebiased >> kExtraFractionBits, Broadcast<U32x4>(kLargestHalf))
                                  : ShiftRounded(rebiased, kExtraFractionBits, Broadcast<U32x4>(kHalfInfinity));
    const U32x4 denormal = BitsOf(RoundSaturated<S32>(magnitude / kDenormalHalfStep, truncate));
    const std::uint32_t nan = truncate ? 0x7E00 : 0x7FFF;

    U32x4 half = Select(magnitude < kSmallestNormalHalf * kDenormalHalfStep, denormal, normal);
    half = Select(magnitude == kInfinity, Broadcast<U32x4>(kHalfInfinity), half);
    half = Select(x != x, Broadcast<U32x4>(nan), half);
    return Convert<Half>(half | BitsOf(SignOf(x)) >> 16);
}

void HalfToInteger(const Half* src, S16* dst, S32 len, S32 rndMode, S32 scaleFactor) noexcept
{
    // Beyond these, every finite half comes to 0, and every half but 0 saturates.
    constexpr S32 kLargestScale = 16;
    constexpr S32 kSmallestScale = -40;
    const float factor = scaleFactor > kLargestScale ? 0.0f : FactorOf<float>(Max(scaleFactor, kSmallestScale));
    const auto group = [=](const Half* values) {
        const F32x4 x = LoadHalves(values);
        return RoundSaturated<S16>(Select(Abs(x) == kInfinity, x, x * factor), rndMode == 0);
    };
    RunRounding(false, [=] { TransformGroups<4>(dst, len, group, src); });
}

void HalfToFloat(const Half* src, float* dst, S32 len) noexcept
{
    TransformGroups<4>(dst, len, LoadHalves, src);
}

template <class T>
void ToHalf(const T* src, Half* dst, S32 len, S32 rndMode) noexcept
{
    const bool truncate = rndMode == 0;
    const auto group = [=](const T* values) { return HalvesOf(Convert<float>(Load<Pack<T, 4>>(values)), truncate); };
    RunRounding(!truncate, [=] { TransformGroups<4>(dst, len, group, src); });
}
} // namespace

constinit const TypedConversionBodies kTypedConversionBodies{
    .VecConvertS8ToF32Kernel = IntegerToRealKernel<S8, float>,
    .VecConvertU8ToF32Kernel = IntegerToRealKernel<U8, float>,
    .VecConvertU16ToF32Kernel = IntegerToRealKernel<U16, float>,
    .VecConvertS32ToF64Kernel = IntegerToRealKernel<S32, double>,
    .VecConvertF32ToS8Kernel = RealToInteger<float, S8>,
    .VecConvertF32ToU8Kernel = RealToInteger<float, U8>,
    .VecConvertF32ToS16Kernel = RealToInteger<float, S16>,
    .VecConvertF32ToU16Kernel = RealToInteger<float, U16>,
    .VecConvertF32ToS32Kernel = RealToInteger<float, S32>,
    .VecConvertF64ToS32Kernel = RealToInteger<double, S32>,
    .VecConvertHalfToS16Kernel = HalfToInteger,
    .VecConvertHalfToF32Kernel = HalfToFloat,
    .VecConvertS16ToHalfKernel = ToHalf<S16>,
    .VecConvertF32ToHalfKernel = ToHalf<float>,
};
} // namespace prim::PRIM_LEVEL_NAMESPACE
