/*
 * Checks that the vector entries refuse bad arguments in a fixed order, null pointers before a bad
 * length, and write nothing while doing so. Call builds an argument list from an entry's own
 * signature, ExpectChecks runs it through the combinations of null position, length and constant,
 * and the table of EXPECT_CHECKS lines supplies the number of required pointers. The arrays passed
 * in have no elements, so the checks must return before touching data.
 */
#include "VectorTesting.h"
#include "dsp/primitives/vector/VectorBodies.h"

#include <tuple>

namespace
{
using ArgumentChecksTest = EveryLevelTest;
INSTANTIATE_AT_EVERY_LEVEL(ArgumentChecksTest);

/// Calls an entry with its pointer number `nullAt` null, and every integer set to `len`.
template <class... Arguments>
PrimStatus Call(PrimStatus (*entry)(Arguments...) noexcept, int nullAt, std::int32_t len, float value)
{
    // With no elements, any write at all lands on a guard.
    GuardedArray<std::byte> untouched(0);
    // Counts pointer parameters only, so `nullAt` ignores lengths and constants between them. A
    // `nullAt` of -1 matches none.
    int pointers = 0;
    const auto make = [&]<class T>(std::type_identity<T>) -> T {
        if constexpr (std::is_pointer_v<T>)
            return pointers++ == nullAt ? nullptr : reinterpret_cast<T>(untouched.Data());
        else if constexpr (std::is_integral_v<T>)
            return len;
        else
            return value;
    };
    // The braces matter: they evaluate the calls to `make` from left to right, which keeps the
    // pointer count in step with the parameters. Parentheses would leave that order open.
    return std::apply(entry, std::tuple<Arguments...>{make(std::type_identity<Arguments>{})...});
}

template <class Entry>
void ExpectChecks(const char* name, Entry entry, int requiredPointers)
{
    SCOPED_TRACE(name);
    // Zero and one are constants for which some entries take shortcuts, and a shortcut must not
    // skip the checks.
    for (const float value : {0.0f, 1.0f, 2.0f})
    {
        for (int nullAt = 0; nullAt < requiredPointers; ++nullAt)
        {
            // Both arguments are wrong here, and the null pointer must win.
            EXPECT_EQ(Call(entry, nullAt, 0, value), kPrimNullPointer);
            EXPECT_EQ(Call(entry, nullAt, 100'000, value), kPrimNullPointer);
        }
        EXPECT_EQ(Call(entry, -1, 0, value), kPrimBadSize);
        // Nulls the pointer just after the required ones, if the entry has one; the length must
        // still be what is reported.
        EXPECT_EQ(Call(entry, requiredPointers, -5, value), kPrimBadSize);
    }
}

// Passes the entry's name along for the trace, since a function pointer carries none.
#define EXPECT_CHECKS(entry, requiredPointers) ExpectChecks(#entry, entry, requiredPointers)

TEST_P(ArgumentChecksTest, PointersComeBeforeTheLengthAndNothingIsWritten)
{
    // The number counts sources and outputs alike: VecAddF32 has two sources and one destination,
    // hence 3.
    EXPECT_CHECKS(VecZeroF32, 1);
    EXPECT_CHECKS(VecZeroF64, 1);
    EXPECT_CHECKS(VecSetF32, 1);
    EXPECT_CHECKS(VecSetF64, 1);
    EXPECT_CHECKS(VecCopyF32, 2);
    EXPECT_CHECKS(VecCopyF64, 2);
    EXPECT_CHECKS(VecMoveF32, 2);
    EXPECT_CHECKS(VecFlipF32, 2);
    EXPECT_CHECKS(VecFlipF32InPlace, 1);
    EXPECT_CHECKS(VecAddConstF32, 2);
    EXPECT_CHECKS(VecAddConstF32InPlace, 1);
    EXPECT_CHECKS(VecBoundAddConstF32, 2);
    EXPECT_CHECKS(VecAddF32, 3);
    EXPECT_CHECKS(VecAddF32InPlace, 2);
    EXPECT_CHECKS(VecSubF32, 3);
    EXPECT_CHECKS(VecSubF32InPlace, 2);
    EXPECT_CHECKS(VecMulConstF32InPlace, 1);
    EXPECT_CHECKS(VecAddMulConstF32InPlace, 1);
    EXPECT_CHECKS(VecAddProductF32, 3);
    EXPECT_CHECKS(VecSqrF32, 2);
    EXPECT_CHECKS(VecSqrF32InPlace, 1);
    EXPECT_CHECKS(VecAbsF32, 2);
    EXPECT_CHECKS(VecAbsF32InPlace, 1);
    EXPECT_CHECKS(VecDeinterleaveStereoS16ToF32, 3);
    EXPECT_CHECKS(VecConvertS16ToF32, 2);
    EXPECT_CHECKS(VecConvertS32ToF32, 2);
    EXPECT_CHECKS(VecConvertScaleS32ToF32, 2);
    EXPECT_CHECKS(VecMinMaxF32, 3);
    EXPECT_CHECKS(VecMaxF32, 2);
    EXPECT_CHECKS(VecMinF32, 2);
    EXPECT_CHECKS(VecMaxIndexF32, 2);
    EXPECT_CHECKS(VecMinIndexF32, 2);
    EXPECT_CHECKS(VecDotProductF32, 3);
    EXPECT_CHECKS(VecMaxEveryF32InPlace, 2);
    EXPECT_CHECKS(VecClampBelowF32InPlace, 1);
    EXPECT_CHECKS(VecClampBelowF64InPlace, 1);
    EXPECT_CHECKS(VecClampAboveF64InPlace, 1);
    // Its two output pointers come after the length and the constants, which the count in Call
    // steps over.
    EXPECT_CHECKS(VecSplitPositionsF64, 3);
    EXPECT_CHECKS(VecMulC32, 3);
    EXPECT_CHECKS(VecMagnitudeC32, 2);
    EXPECT_CHECKS(VecPhaseC32, 2);
}

TEST_P(ArgumentChecksTest, ThresholdBodiesRefuseUnknownRelations)
{
    float value = 1.0f;
    EXPECT_EQ(prim::kThresholdRow->thresholdF32InPlace(&value, 1, 2.0f, prim::Relation{1}), kPrimBadRelation);
    // With both the length and the relation wrong, the length is reported.
    EXPECT_EQ(prim::kThresholdRow->thresholdF32InPlace(&value, 0, 2.0f, prim::Relation{1}), kPrimBadSize);
    EXPECT_EQ(value, 1.0f);
}
} // namespace
