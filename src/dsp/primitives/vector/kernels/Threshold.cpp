/*
 * Raises or limits array elements and splits positions into whole and fractional parts. Each entry
 * checks its arguments first and writes nothing if that fails. Operand order matters in the Min
 * and Max calls, because the second operand is the one kept when a NaN makes the comparison fail.
 */
#include "dsp/primitives/vector/Clamp.h"
#include "dsp/primitives/vector/VectorBodies.h"

namespace prim::PRIM_LEVEL_NAMESPACE
{
namespace
{
PrimStatus MaxEveryInPlace(const float* src, float* srcDst, std::int32_t len) noexcept
{
    if (const PrimStatus status = CheckArguments(len, src, srcDst))
    {
        return status;
    }
    // The held element comes second, so a NaN in src leaves it unchanged and a NaN already in
    // srcDst stays.
    Transform(
        srcDst, len, [](auto offered, auto held) { return Max(offered, held); }, src, srcDst);
    return kPrimOk;
}

template <class T>
PrimStatus ThresholdInPlace(T* srcDst, std::int32_t len, T level, Relation relation) noexcept
{
    if (const PrimStatus status = CheckArguments(len, srcDst))
    {
        return status;
    }
    if (relation != Relation::Below && relation != Relation::Above)
    {
        return kPrimBadRelation;
    }
    // For a level of 1, Above turns 3 into 1 and keeps 0.5, while Below turns 0.5 into 1 and keeps
    // 3.
    const bool above = relation == Relation::Above;
    if constexpr (kIsReference)
    {
        // With the level as the first operand, an element that is NaN or equal to it keeps its own bits.
        Transform(
            srcDst, len, [=](T x) { return above ? Min(level, x) : Max(level, x); }, srcDst);
    }
    else
    {
        ClampKernel(srcDst, srcDst, len, level, above);
    }
    return kPrimOk;
}
PrimStatus SplitPositions(const double* src, std::int32_t len, double first, double second, double end,
                          std::int32_t* wholes, double* fractions) noexcept
{
    if (const PrimStatus status = CheckArguments(len, src, wholes, fractions))
    {
        return status;
    }
    Walk<kLanes<Block<double>>>(0, len, [=]<int N>(Width<N> width, Index i) {
        using Positions = Pack<double, N>;
        const Positions wanted = (width.Read(src + i) + first) + second;
        // A NaN becomes 0 here. The end must fit a 32-bit integer, since the position is converted
        // to one.
        const Positions position = Min(Max(wanted, Broadcast<Positions>(0.0)), Broadcast<Positions>(end));
        // The position is not negative, so dropping its fraction rounds down: 2.25 with offsets
        // 0.5 and 1.0 gives 3.75, stored as 3 and 0.75.
        const auto whole = Convert<std::int32_t>(position);
        Store(wholes + i, whole);
        Store(fractions + i, position - Convert<double>(whole));
    });
    return kPrimOk;
}
} // namespace

constinit const ThresholdBodies kThresholdBodies{
    .maxEveryF32InPlace = MaxEveryInPlace,
    .thresholdF32InPlace = ThresholdInPlace<float>,
    .thresholdF64InPlace = ThresholdInPlace<double>,
    .splitPositionsF64 = SplitPositions,
};
} // namespace prim::PRIM_LEVEL_NAMESPACE
