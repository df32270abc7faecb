#include "dsp/primitives/vector/Extremes.h"
#include "dsp/primitives/vector/typed/Rounding.h"
#include "dsp/primitives/vector/typed/TypedKernels.h"

namespace prim::PRIM_LEVEL_NAMESPACE
{
namespace
{
/// Takes the whole packs after a head into `Accumulators` running packs, in turn, and the other elements singly.
template <class Extreme, int Accumulators, class T>
T ExtremeOf(const T* src, Index len) noexcept
{
    using P = Narrow<T>;
    Index i = Min(HeadLength(src, sizeof(P)), len);
    P running[Accumulators];
    for (P& lanes : running)
    {
        lanes = Broadcast<P>(TakeEach<Extreme>(At(src, 0), src, 0, i));
    }
#pragma GCC unroll 3
    for (int packs = Accumulators; packs > 0; packs /= 2)
    {
        while (len - i >= packs * kLanes<P>)
        {
#pragma GCC unroll 4
            for (int k = 0; k < packs; ++k, i += kLanes<P>)
            {
                running[k] = Extreme::Pick(running[k], Load<P>(src + i));
            }
        }
    }
    running[0][0] = TakeEach<Extreme, T>(running[0][0], src, i, len);

    P lanes = Extreme::Pick(running[0], running[1]);
    if constexpr (Accumulators == 4)
    {
        lanes = Extreme::Pick(lanes, Extreme::Pick(running[2], running[3]));
    }
    return Fold<Extreme>(Reverse(lanes));
}

template <class Extreme, class T>
void FindExtreme(const T* src, S32 len, T* pExtreme) noexcept
{
    *pExtreme = ExtremeOf<Extreme, 4>(src, len);
}

template <class Extreme>
void FindExtremeIndex(const double* src, S32 len, double* pExtreme, S32* pIndex) noexcept
{
    *pIndex = static_cast<S32>(FindKernel(src, len, ExtremeOf<Extreme, 2>(src, len)));
    *pExtreme = At(src, *pIndex);
}

template <class Extreme>
S32 BlockExtreme(const S16* src, S32 count) noexcept
{
    return BlockExtremeKernel<Extreme>(src, count);
}

S32 Find(const S16* src, S32 count, S16 value) noexcept
{
    return static_cast<S32>(FindKernel(src, count, value));
}

template <class Sum, class A, class B>
Sum SumOfProducts(const A* a, const B* b, Index len) noexcept
{
    Pack<Sum, 2> sums{};
    Walk<2>(0, len, [&]<int N>(Width<N> width, Index i) {
        const auto products = Convert<Sum>(width.Read(a + i)) * Convert<Sum>(width.Read(b + i));
        if constexpr (N == 1)
            sums[0] += products;
        else
            sums += products;
    });
    return sums[0] + sums[1];
}

template <class Sum, class A, class B>
Pack<Sum, 2> SumOfProducts(const A* a, const Interleaved<B>* b, Index len) noexcept
{
    Pack<Sum, 2> sum{};
    for (Index i = 0; i < len; ++i)
    {
        sum += Convert<Sum>(At(a, i)) * Convert<Sum>(Load<Pack<B, 2>>(b + i));
    }
    return sum;
}

template <class Sum, class T>
Pack<Sum, 2> SumOfProducts(const Interleaved<T>* a, const Interleaved<T>* b, Index len) noexcept
{
    Pack<Sum, 2> straight{};
    Pack<Sum, 2> crossed{};
    for (Index i = 0; i < len; ++i)
    {
        const auto x = Convert<Sum>(Load<Pack<T, 2>>(a + i));
        const auto y = Convert<Sum>(Load<Pack<T, 2>>(b + i));
        straight += x * y;
        crossed += x * Reverse(y);
    }
    return Pack<Sum, 2>{straight[0] - straight[1], crossed[0] + crossed[1]};
}

template <class Sum, class A, class B, class Result>
void DotProduct(const A* src1, const B* src2, S32 len, Result* pResult) noexcept
{
    const auto sum = SumOfProducts<Sum>(src1, src2, len);
    static_assert(sizeof sum == sizeof(Result));
    Store(pResult, sum);
}

template <class A, class B, class Result>
void ScaledDotProduct(const A* src1, const B* src2, S32 len, Result* pResult, const double* pScale) noexcept
{
    RunRounding(true, [=] {
        const F64x2 scaled = SumOfProducts<double>(src1, src2, len) * Broadcast<F64x2>(*pScale);
        StorePartial(pResult, RoundSaturated<S32>(scaled, false), sizeof(Result) / sizeof(S32));
    });
}
} // namespace

constinit const TypedReductionBodies kTypedReductionBodies{
    .VecMinMaxF64Kernel = MinMaxKernel<double>,
    .VecMinMaxU8Kernel = MinMaxKernel<U8>,
    .VecMinMaxS16Kernel = MinMaxKernel<S16>,
    .VecMinMaxU16Kernel = MinMaxKernel<U16>,
    .VecMinMaxS32Kernel = MinMaxKernel<S32>,
    .VecMaxF64Kernel = FindExtreme<Largest>,
    .VecMinF64Kernel = FindExtreme<Smallest>,
    .VecMaxS16Kernel = FindExtreme<Largest>,
    .VecMinS16Kernel = FindExtreme<Smallest>,
    .VecMaxIndexF64Kernel = FindExtremeIndex<Largest>,
    .VecMinIndexF64Kernel = FindExtremeIndex<Smallest>,
    .VecMaxBlockS16Kernel = BlockExtreme<Largest>,
    .VecMinBlockS16Kernel = BlockExtreme<Smallest>,
    .VecFindS16Kernel = Find,
    .VecDotProductF32ToF64Kernel = DotProduct<double>,
    .VecDotProductF32C32ToC64Kernel = DotProduct<double>,
    .VecDotProductC32ToC64Kernel = DotProduct<double>,
    .VecDotProductF32C32Kernel = DotProduct<float>,
    .VecDotProductC32Kernel = DotProduct<float>,
    .VecDotProductF64Kernel = DotProduct<double>,
    .VecDotProductF64C64Kernel = DotProduct<double>,
    .VecDotProductC64Kernel = DotProduct<double>,
    .VecDotProductS16ToS64Kernel = DotProduct<S64>,
    .VecDotProductS16ToS64BlockKernel = DotProduct<S64>,
    .VecDotProductS16CS16ToCS64Kernel = DotProduct<S64>,
    .VecDotProductCS16ToCS64Kernel = DotProduct<S64>,
    .VecDotProductS32ScaledKernel = ScaledDotProduct,
    .VecDotProductS32CS32ScaledKernel = ScaledDotProduct,
    .VecDotProductCS32ScaledKernel = ScaledDotProduct,
    .VecDotProductS16S32ScaledKernel = ScaledDotProduct,
};
} // namespace prim::PRIM_LEVEL_NAMESPACE
