#pragma once

#include "dsp/primitives/simd/Walk.h"

/// The dot product of floats. Each level adds the products in a fixed order that depends on the alignment of the
/// arrays and shows in the last bits of the sum, so these walks must not be rearranged.
namespace prim::PRIM_LEVEL_NAMESPACE
{
/// Consumes the products in rising order into four accumulators of four lanes.
class ProductSums
{
public:
    ProductSums(const float* src1, const float* src2, Index len) noexcept : src1_(src1), src2_(src2), len_(len) {}

    Index Remaining() const noexcept { return len_ - next_; }

    /// Adds one product after the other to one lane of the first accumulator.
    PRIM_INLINE void AddSingly(Index count, int lane = 0) noexcept
    {
        for (Index i = 0; i < count; ++i)
        {
            a_[lane] += Next<float>();
        }
    }

    /// Adds all remaining pairs to lanes 0 and 1 of the first accumulator, and an odd last product to `oddLane`.
    PRIM_INLINE void AddRestInPairs(int oddLane = 0) noexcept
    {
        for (; Remaining() >= 2; next_ += 2)
        {
            a_ += LoadPair(src1_ + next_) * LoadPair(src2_ + next_);
        }
        AddSingly(Remaining(), oddLane);
    }

    /// Adds four products to each of the first `Accumulators`, in turn.
    template <int Accumulators>
    PRIM_INLINE void AddRound() noexcept
    {
        a_ += Next<F32x4>();
        if constexpr (Accumulators >= 2)
            b_ += Next<F32x4>();
        if constexpr (Accumulators >= 3)
            c_ += Next<F32x4>();
        if constexpr (Accumulators >= 4)
            d_ += Next<F32x4>();
    }

    /// AddRound<4>() for as long as it can run.
    PRIM_INLINE void AddBlocksOf16() noexcept
    {
#if PRIM_LEVEL >= 4
        // Two accumulators side by side in a register make the same sums.
        F32x8 ab = Shuffle<0, 1, 2, 3, 4, 5, 6, 7>(a_, b_);
        F32x8 cd = Shuffle<0, 1, 2, 3, 4, 5, 6, 7>(c_, d_);
        while (Remaining() >= 16)
        {
            ab += Next<F32x8>();
            cd += Next<F32x8>();
        }
        a_ = Shuffle<0, 1, 2, 3>(ab);
        b_ = Shuffle<4, 5, 6, 7>(ab);
        c_ = Shuffle<0, 1, 2, 3>(cd);
        d_ = Shuffle<4, 5, 6, 7>(cd);
#else
        while (Remaining() >= 16)
        {
            AddRound<4>();
        }
#endif
    }

    /// Adds up all lanes, and then any remaining products one by one.
    PRIM_INLINE float Total() noexcept
    {
        const F32x4 lanes = (a_ + b_) + (c_ + d_);
        float total = (lanes[1] + lanes[3]) + (lanes[0] + lanes[2]);
        while (Remaining() > 0)
        {
            total += Next<float>();
        }
        return total;
    }

private:
    PRIM_INLINE static F32x4 LoadPair(const float* source) noexcept
    {
        return BitCast<F32x4>(F64x2{Load<double>(source), 0.0});
    }

    template <class P>
    PRIM_INLINE P Next() noexcept
    {
        const P products = Load<P>(src1_ + next_) * Load<P>(src2_ + next_);
        next_ += kLanes<P>;
        return products;
    }

    const float* src1_;
    const float* src2_;
    Index len_;
    Index next_ = 0;
    F32x4 a_{};
    F32x4 b_{};
    F32x4 c_{};
    F32x4 d_{};
};

inline float DotProductLevel0Kernel(const float* src1, const float* src2, Index len) noexcept
{
    ProductSums sums(src1, src2, len);
    const Index head = HeadLength(src2, sizeof(F32x4));
    if (IsAligned(src2, sizeof(float)) && len >= head + 8)
    {
        sums.AddSingly(head);
        while (sums.Remaining() >= 8)
        {
            sums.AddRound<2>();
        }
    }
    return sums.Total();
}

/// Levels 1 to 4, for fewer than 16 elements.
inline float ShortDotProductKernel(const float* src1, const float* src2, Index len) noexcept
{
    ProductSums sums(src1, src2, len);
    sums.AddRestInPairs(1);
    return sums.Total();
}

inline float DotProductLevel1Kernel(const float* src1, const float* src2, Index len) noexcept
{
    ProductSums sums(src1, src2, len);
    const float* const toAlign = IsAligned(src2, sizeof(float)) ? src2 : src1;
    sums.AddSingly(IsAligned(toAlign, sizeof(float)) ? HeadLength(toAlign, sizeof(F32x4)) : len);
    sums.AddBlocksOf16();
    sums.AddRestInPairs();
    return sums.Total();
}

/// Levels 2 to 4.
inline float DotProductLevel2Kernel(const float* src1, const float* src2, Index len) noexcept
{
    ProductSums sums(src1, src2, len);
    if (IsAligned(src1, sizeof(float)) && IsAligned(src2, sizeof(float)))
    {
        const Index head1 = HeadLength(src1, sizeof(F32x4));
        const Index head2 = HeadLength(src2, sizeof(F32x4));
        sums.AddSingly(head1 == 0 ? 0 : head2);
        if (head1 == head2)
        {
            sums.AddBlocksOf16();
        }
        else
        {
            sums.AddRound<1>();
            while (sums.Remaining() >= 16)
            {
                sums.AddRound<3>();
            }
        }
    }
    sums.AddRestInPairs();
    return sums.Total();
}

inline float DotProductKernel(const float* src1, const float* src2, Index len) noexcept
{
    if (kIsReference)
    {
        return DotProductLevel0Kernel(src1, src2, len);
    }
    if (len < 16)
    {
        return ShortDotProductKernel(src1, src2, len);
    }
    return kLevel == 1 ? DotProductLevel1Kernel(src1, src2, len) : DotProductLevel2Kernel(src1, src2, len);
}
} // namespace prim::PRIM_LEVEL_NAMESPACE
