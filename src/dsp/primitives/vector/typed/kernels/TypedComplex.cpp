#include "dsp/primitives/vector/Phase.h"
#include "dsp/primitives/vector/typed/Groups.h"
#include "dsp/primitives/vector/typed/Rounding.h"
#include "dsp/primitives/vector/typed/TypedKernels.h"

namespace prim::PRIM_LEVEL_NAMESPACE
{
namespace
{
void MultiplyInPlace(const C32* src, C32* srcDst, S64 len) noexcept
{
    ComplexProductKernel(src, srcDst, srcDst, len);
}

void SplitPhase(const float* re, const float* im, float* dst, S64 len) noexcept
{
    const auto groupAt = [=](Index i) { return Parts<F32x4>{Load<F32x4>(re + i), Load<F32x4>(im + i)}; };
    const auto valueAt = [=](Index i) { return Parts<float>{At(re, i), At(im, i)}; };
    PhaseKernel(dst, len, groupAt, valueAt);
}

/// Floats take the refined estimate wherever it holds, doubles the exact root.
template <class P>
PRIM_INLINE P RootOf(P square) noexcept
{
    if constexpr (std::is_same_v<Element<P>, float>)
    {
        const auto canRefine = And(square >= 0x1p-126f, square < __builtin_inff());
        return All(canRefine) ? RefinedRoot(square) : Select(canRefine, RefinedRoot(square), Sqrt(square));
    }
    else
    {
        return Sqrt(square);
    }
}

template <class T>
void SplitMagnitude(const T* re, const T* im, T* dst, S32 len) noexcept
{
    Transform(
        dst, len,
        []<class P>(P x, P y) {
            return RootOf(Parts<P>{x, y}.SquaredMagnitude());
        },
        re, im);
}

void MagnitudeOfDoubles(const C64* src, double* dst, S32 len) noexcept
{
    Walk<kLanes<Block<double>>>(HeadLength(dst, sizeof(Wide<double>)), len, [=]<int N>(Width<N>, Index i) {
        Store(dst + i, Sqrt(LoadParts<Pack<double, N>>(src + i).SquaredMagnitude()));
    });
}

void MagnitudeOfIntegers(const CS16* src, float* dst, S32 len) noexcept
{
    const auto group = [](const CS16* values) {
        // The one sum that overflows, 2^31, arrives negated.
        const auto pairs = Load<__m128i>(values);
        return RootOf(Abs(Convert<float>(BitCast<S32x4>(_mm_madd_epi16(pairs, pairs)))));
    };
    TransformGroups<4>(dst, len, group, src);
}

/// For 16-bit parts the rounding is exact: their root in double precision is never close enough to a tie to cross it.
template <class T, class PartsAt, class... Sources>
void StoreScaledMagnitudes(T* dst, S32 len, S32 scaleFactor, PartsAt partsAt, const Sources*... sources) noexcept
{
    RunRounding(true, [=] {
        const double factor = FactorOf<double>(scaleFactor);
        const auto group = [=](const Sources*... values) {
            return RoundSaturated<T>(Sqrt(partsAt(values...).SquaredMagnitude()) * factor, false);
        };
        TransformGroups<2>(dst, len, group, sources...);
    });
}

template <class T>
void ScaledMagnitude(const Interleaved<T>* src, T* dst, S32 len, S32 scaleFactor) noexcept
{
    const auto partsAt = [](const Interleaved<T>* values) {
        const auto z = Load<Pack<T, 4>>(values);
        return Parts<F64x2>{Convert<double>(Shuffle<0, 2>(z)), Convert<double>(Shuffle<1, 3>(z))};
    };
    StoreScaledMagnitudes(dst, len, scaleFactor, partsAt, src);
}

void ScaledSplitMagnitude(const S16* re, const S16* im, S16* dst, S32 len, S32 scaleFactor) noexcept
{
    const auto partsAt = [](const S16* x, const S16* y) {
        return Parts<F64x2>{Convert<double>(Load<Pack<S16, 2>>(x)), Convert<double>(Load<Pack<S16, 2>>(y))};
    };
    StoreScaledMagnitudes(dst, len, scaleFactor, partsAt, re, im);
}
} // namespace

constinit const TypedComplexBodies kTypedComplexBodies{
    .VecMulC32InPlaceKernel = MultiplyInPlace,
    .VecPhaseSplitC32Kernel = SplitPhase,
    .VecMagnitudeSplitC32Kernel = SplitMagnitude<float>,
    .VecMagnitudeC64Kernel = MagnitudeOfDoubles,
    .VecMagnitudeSplitC64Kernel = SplitMagnitude<double>,
    .VecMagnitudeCS16ToF32Kernel = MagnitudeOfIntegers,
    .VecMagnitudeCS16ScaledKernel = ScaledMagnitude<S16>,
    .VecMagnitudeSplitCS16ScaledKernel = ScaledSplitMagnitude,
    .VecMagnitudeCS32ScaledKernel = ScaledMagnitude<S32>,
};
} // namespace prim::PRIM_LEVEL_NAMESPACE
