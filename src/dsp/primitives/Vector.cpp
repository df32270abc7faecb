/*
 * Gives each array operation a plain function over the dispatch rows, which are grouped into
 * memory, arithmetic, reduction, threshold and complex work. A function picks its row and entry,
 * passes the arguments on in the order given and returns the entry's status, so the checks of
 * pointers and lengths rest with the entries. Only VecClampRangeF64InPlace() is built from other
 * functions here, and it returns no status.
 */
#include "dsp/primitives/Vector.h"

#include "dsp/primitives/vector/VectorBodies.h"

PrimStatus VecZeroF32(float* dst, std::int32_t len) noexcept
{
    return prim::kMemoryRow->zeroF32(dst, len);
}

PrimStatus VecZeroF64(double* dst, std::int32_t len) noexcept
{
    return prim::kMemoryRow->zeroF64(dst, len);
}

PrimStatus VecSetF32(float value, float* dst, std::int32_t len) noexcept
{
    return prim::kMemoryRow->setF32(value, dst, len);
}

PrimStatus VecSetF64(double value, double* dst, std::int32_t len) noexcept
{
    return prim::kMemoryRow->setF64(value, dst, len);
}

PrimStatus VecCopyF32(const float* src, float* dst, std::int32_t len) noexcept
{
    return prim::kMemoryRow->copyF32(src, dst, len);
}

PrimStatus VecCopyF64(const double* src, double* dst, std::int32_t len) noexcept
{
    return prim::kMemoryRow->copyF64(src, dst, len);
}

// For shifts within one buffer, where VecCopyF32() must not be used: moving the first three of 1,
// 2, 3, 4 up by one place gives 1, 1, 2, 3.
PrimStatus VecMoveF32(const float* src, float* dst, std::int32_t len) noexcept
{
    return prim::kMemoryRow->moveF32(src, dst, len);
}

PrimStatus VecFlipF32(const float* src, float* dst, std::int32_t len) noexcept
{
    return prim::kMemoryRow->flipF32(src, dst, len);
}

// Has its own entry because a plain reversed copy onto itself would overwrite elements not yet
// read.
PrimStatus VecFlipF32InPlace(float* srcDst, std::int32_t len) noexcept
{
    return prim::kMemoryRow->flipF32InPlace(srcDst, len);
}

PrimStatus VecAddConstF32(const float* src, float value, float* dst, std::int32_t len) noexcept
{
    return prim::kArithmeticRow->addConstF32(src, value, dst, len);
}

PrimStatus VecAddConstF32InPlace(float value, float* srcDst, std::int32_t len) noexcept
{
    return prim::kArithmeticRow->addConstF32InPlace(value, srcDst, len);
}

// The bound holds before the addition, not after it: src = 5, bound = 1 and value = 0.5 give 1.5.
PrimStatus VecBoundAddConstF32(const float* src, float bound, float value, float* dst, std::int32_t len) noexcept
{
    return prim::kArithmeticRow->boundAddConstF32(src, bound, value, dst, len);
}

PrimStatus VecAddF32(const float* src1, const float* src2, float* dst, std::int32_t len) noexcept
{
    return prim::kArithmeticRow->addF32(src1, src2, dst, len);
}

PrimStatus VecAddF32InPlace(const float* src, float* srcDst, std::int32_t len) noexcept
{
    return prim::kArithmeticRow->addF32InPlace(src, srcDst, len);
}

// The operands keep their reversed sense down to the entry: src1 = 3 and src2 = 10 give 7.
PrimStatus VecSubF32(const float* src1, const float* src2, float* dst, std::int32_t len) noexcept
{
    return prim::kArithmeticRow->subF32(src1, src2, dst, len);
}

PrimStatus VecSubF32InPlace(const float* src, float* srcDst, std::int32_t len) noexcept
{
    return prim::kArithmeticRow->subF32InPlace(src, srcDst, len);
}

PrimStatus VecMulConstF32InPlace(float value, float* srcDst, std::int32_t len) noexcept
{
    return prim::kArithmeticRow->mulConstF32InPlace(value, srcDst, len);
}

// Both factors are floats, so swapping them compiles without a word: 1 with add = 2 and scale = 3
// gives 9, but 8 the other way round.
PrimStatus VecAddMulConstF32InPlace(float add, float scale, float* srcDst, std::int32_t len) noexcept
{
    return prim::kArithmeticRow->addMulConstF32InPlace(add, scale, srcDst, len);
}

// The product is rounded before the sum, so a fused multiply-add in the entry would change the
// bits.
PrimStatus VecAddProductF32(const float* src1, const float* src2, float* srcDst, std::int32_t len) noexcept
{
    return prim::kArithmeticRow->addProductF32(src1, src2, srcDst, len);
}

PrimStatus VecSqrF32(const float* src, float* dst, std::int32_t len) noexcept
{
    return prim::kArithmeticRow->sqrF32(src, dst, len);
}

PrimStatus VecSqrF32InPlace(float* srcDst, std::int32_t len) noexcept
{
    return prim::kArithmeticRow->sqrF32InPlace(srcDst, len);
}

PrimStatus VecAbsF32(const float* src, float* dst, std::int32_t len) noexcept
{
    return prim::kArithmeticRow->absF32(src, dst, len);
}

PrimStatus VecAbsF32InPlace(float* srcDst, std::int32_t len) noexcept
{
    return prim::kArithmeticRow->absF32InPlace(srcDst, len);
}

// `len` counts frames, so `src` holds twice as many integers. The bytes 01 00 read as 1, or as 256
// with `swapBytes`; at a scale of 1/32768 the latter gives 0.0078125.
PrimStatus VecDeinterleaveStereoS16ToF32(const std::int16_t* src, float* dst0, float* dst1, std::int32_t len,
                                         float scale, bool swapBytes) noexcept
{
    return prim::kArithmeticRow->deinterleaveStereoS16ToF32(src, dst0, dst1, len, scale, swapBytes);
}

// Exact for every input, as a float holds all 16-bit integers.
PrimStatus VecConvertS16ToF32(const std::int16_t* src, float* dst, std::int32_t len) noexcept
{
    return prim::kArithmeticRow->convertS16ToF32(src, dst, len);
}

// A float has 24 significant bits, so larger integers may be rounded: 16777217 becomes 16777216
// when rounding to nearest.
PrimStatus VecConvertS32ToF32(const std::int32_t* src, float* dst, std::int32_t len) noexcept
{
    return prim::kArithmeticRow->convertS32ToF32(src, dst, len);
}

PrimStatus VecConvertScaleS32ToF32(const std::int32_t* src, float scale, float* dst, std::int32_t len) noexcept
{
    return prim::kArithmeticRow->convertScaleS32ToF32(src, scale, dst, len);
}

PrimStatus VecMinMaxF32(const float* src, std::int32_t len, float* pMin, float* pMax) noexcept
{
    return prim::kReductionRow->minMaxF32(src, len, pMin, pMax);
}

PrimStatus VecMaxF32(const float* src, std::int32_t len, float* pMax) noexcept
{
    return prim::kReductionRow->maxF32(src, len, pMax);
}

PrimStatus VecMinF32(const float* src, std::int32_t len, float* pMin) noexcept
{
    return prim::kReductionRow->minF32(src, len, pMin);
}

// On a tie the earliest position counts: 1, 5, 5 gives the maximum 5 at index 1.
PrimStatus VecMaxIndexF32(const float* src, std::int32_t len, float* pMax, std::int32_t* pIndex) noexcept
{
    return prim::kReductionRow->maxIndexF32(src, len, pMax, pIndex);
}

PrimStatus VecMinIndexF32(const float* src, std::int32_t len, float* pMin, std::int32_t* pIndex) noexcept
{
    return prim::kReductionRow->minIndexF32(src, len, pMin, pIndex);
}

PrimStatus VecDotProductF32(const float* src1, const float* src2, std::int32_t len, float* pResult) noexcept
{
    return prim::kReductionRow->dotProductF32(src1, src2, len, pResult);
}

// Works element by element, not on the whole array's maximum: src 1, 5 and srcDst 3, 2 leave 3, 5.
PrimStatus VecMaxEveryF32InPlace(const float* src, float* srcDst, std::int32_t len) noexcept
{
    return prim::kThresholdRow->maxEveryF32InPlace(src, srcDst, len);
}

// The relation names the elements to be replaced, not those to be kept: with Below and a level of
// 0, -0.5 becomes 0 and 0.5 stays.
PrimStatus VecClampBelowF32InPlace(float* srcDst, std::int32_t len, float level) noexcept
{
    return prim::kThresholdRow->thresholdF32InPlace(srcDst, len, level, prim::Relation::Below);
}

PrimStatus VecClampBelowF64InPlace(double* srcDst, std::int32_t len, double level) noexcept
{
    return prim::kThresholdRow->thresholdF64InPlace(srcDst, len, level, prim::Relation::Below);
}

// Shares its entry with VecClampBelowF64InPlace(); only the relation differs.
PrimStatus VecClampAboveF64InPlace(double* srcDst, std::int32_t len, double level) noexcept
{
    return prim::kThresholdRow->thresholdF64InPlace(srcDst, len, level, prim::Relation::Above);
}

// Each array holds 2 * len floats. (1, 2) times (3, 4) gives (3 - 8, 4 + 6) = (-5, 10).
PrimStatus VecMulC32(const float* src1, const float* src2, float* dst, std::int32_t len) noexcept
{
    return prim::kComplexRow->mulC32(src1, src2, dst, len);
}

// Writes one float per pair, so `dst` needs only `len` floats: (3, 4) gives 5.
PrimStatus VecMagnitudeC32(const float* src, float* dst, std::int32_t len) noexcept
{
    return prim::kComplexRow->magnitudeC32(src, dst, len);
}

PrimStatus VecPhaseC32(const float* src, float* dst, std::int32_t len) noexcept
{
    return prim::kComplexRow->phaseC32(src, dst, len);
}

// With first = 10, second = 0.5 and end = 100, a source of 2.25 lies at 12.75 and splits into 12
// and 0.75. The two offsets are added one after the other, since adding them together first could
// round differently.
PrimStatus VecSplitPositionsF64(const double* src, std::int32_t len, double first, double second, double end,
                                std::int32_t* wholes, double* fractions) noexcept
{
    return prim::kThresholdRow->splitPositionsF64(src, len, first, second, end, wholes, fractions);
}

void VecClampRangeF64InPlace(double* samples, std::int32_t len, double low, double high) noexcept
{
    // The order matters where `low` exceeds `high`: the second pass then brings every number down
    // to `high`. With a null pointer or a `len` below 1, both passes write nothing and the caller
    // is not told.
    VecClampBelowF64InPlace(samples, len, low);
    VecClampAboveF64InPlace(samples, len, high);
}
