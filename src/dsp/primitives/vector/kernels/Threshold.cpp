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
} // namespace

constinit const ThresholdBodies kThresholdBodies{
    .maxEveryF32InPlace = MaxEveryInPlace,
    .thresholdF32InPlace = ThresholdInPlace<float>,
    .thresholdF64InPlace = ThresholdInPlace<double>,
};
} // namespace prim::PRIM_LEVEL_NAMESPACE
