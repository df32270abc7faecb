/*
 * Checks the element-wise arithmetic, conversions and clamps at each level against scalar
 * formulas, mostly bit for bit. Ordinary values go through ExpectElementWise and ForEachShape,
 * which vary length and alignment with guards around the arrays. Special values go through Turns,
 * which fills a short misaligned array with one value so that the single-element and block paths
 * must agree. Where levels are meant to differ, the expectation asks Level().
 */
#include "VectorTesting.h"
#include "dsp/primitives/Vector.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
using ArithmeticTest = EveryLevelTest;
INSTANTIATE_AT_EVERY_LEVEL(ArithmeticTest);

/// An entry over the sources `a` and `b` and the output `d`, and what it makes of each element.
struct ElementWise
{
    const char* name;
    // A plain function pointer, so the lambdas that fill it cannot capture; constants have to be
    // written into the call itself.
    PrimStatus (*run)(const float* a, const float* b, float* d, int n);
    // Receives the old content of the output as `d`, which the in-place and accumulating entries
    // need.
    float (*expected)(float a, float b, float d);
};

// The call and the formula refer to the parameters by the names a, b, d and n, so these names are
// part of how the macro is used. The text of the call doubles as the name shown on failure.
#define ELEMENT_WISE(call, formula)                                                                                    \
    ElementWise                                                                                                        \
    {                                                                                                                  \
#call, []([[maybe_unused]] const float* a, [[maybe_unused]] const float* b, float* d,                          \
                  int n) { return call; }, []([[maybe_unused]] float a, [[maybe_unused]] float b,                      \
                                              [[maybe_unused]] float d) { return formula; }                            \
    }

constexpr ElementWise kAdd = ELEMENT_WISE(VecAddF32(a, b, d, n), a + b);
// The first source is subtracted from the second, not the other way round.
constexpr ElementWise kSubtract = ELEMENT_WISE(VecSubF32(a, b, d, n), b - a);

void ExpectElementWise(const ElementWise& entry, int len, std::size_t offset)
{
    const Floats a = RandomValues(len, 1);
    const Floats b = RandomValues(len, 2);
    Floats d = RandomValues(len, 3);
    // Tripling the offset gives the source another alignment than the output: an output offset of
    // 4 puts this source at 12.
    GuardedArray<float> first(a, offset * 3 % 32);
    GuardedArray<float> second(b, 0);
    GuardedArray<float> output(d, offset);
    for (int i = 0; i < len; ++i)
    {
        // Reads the old d[i] before replacing it. The output array already holds its own copy of
        // the old values, so this loop has to come after its construction.
        d[i] = entry.expected(a[i], b[i], d[i]);
    }
    EXPECT_EQ(entry.run(first.Data(), second.Data(), output.Data(), len), kPrimOk) << entry.name;
    EXPECT_TRUE(SameBits(output.Values(), d)) << entry.name;
}

TEST_P(ArithmeticTest, ComputesEveryElementExactly)
{
    // Some rows pass d as a source too, which checks exact overlap. In the combined forms the
    // order counts: bounding precedes the addition, so a = 0.9 gives 0.25 + 0.3, and
    // VecAddMulConstF32InPlace adds before it multiplies.
    const ElementWise entries[] = {
        kAdd,
        kSubtract,
        ELEMENT_WISE(VecSubF32(a, d, d, n), d - a),
        ELEMENT_WISE(VecAddF32InPlace(a, d, n), d + a),
        ELEMENT_WISE(VecSubF32InPlace(a, d, n), d - a),
        ELEMENT_WISE(VecAddConstF32(a, 0.3f, d, n), a + 0.3f),
        ELEMENT_WISE(VecAddConstF32InPlace(0.3f, d, n), d + 0.3f),
        ELEMENT_WISE(VecBoundAddConstF32(a, 0.25f, 0.3f, d, n), std::clamp(a, -0.25f, 0.25f) + 0.3f),
        ELEMENT_WISE(VecMulConstF32InPlace(0.3f, d, n), d * 0.3f),
        ELEMENT_WISE(VecAddMulConstF32InPlace(0.3f, 0.7f, d, n), (d + 0.3f) * 0.7f),
        ELEMENT_WISE(VecAddProductF32(a, b, d, n), a * b + d),
        ELEMENT_WISE(VecAddProductF32(d, d, d, n), d * d + d),
        ELEMENT_WISE(VecSqrF32(a, d, n), a * a),
        ELEMENT_WISE(VecSqrF32InPlace(d, n), d * d),
        ELEMENT_WISE(VecAbsF32(a, d, n), std::abs(a)),
        ELEMENT_WISE(VecAbsF32InPlace(d, n), std::abs(d)),
        ELEMENT_WISE(VecMaxEveryF32InPlace(a, d, n), std::max(a, d)),
        ELEMENT_WISE(VecClampBelowF32InPlace(d, n, 0.1f), std::max(d, 0.1f)),
    };
    for (const ElementWise& entry : entries)
    {
        ForEachShape([&](int len, std::size_t offset) { ExpectElementWise(entry, len, offset); });
    }
}

TEST_P(ArithmeticTest, LongSumsStreamToTheSameValues)
{
    // The odd length leaves one element over after 11,250 blocks of eight.
    ExpectElementWise(kAdd, 90'001, 4);
    ExpectElementWise(kSubtract, 90'001, 0);
    // An offset of 2 bytes is no multiple of a float, so stepping single elements never brings the
    // output to a vector boundary.
    ExpectElementWise(kSubtract, 90'001, 2);
}

/// Runs an in-place operation on copies of `value` in a head, in blocks and in a tail.
template <class T, class Operation>
testing::AssertionResult Turns(T value, T expected, Operation operation)
{
    // The array starts one element past a boundary. With eight lanes, 21 floats make a head of 7,
    // one block of 8 and a tail of 6.
    constexpr int kLen = 21;
    GuardedArray<T> values(std::vector<T>(kLen, value), sizeof(T));
    operation(values.Data(), kLen);
    return SameBits(values.Values(), std::vector<T>(kLen, expected));
}

TEST_P(ArithmeticTest, ZeroAndOneAreShortcuts)
{
    // Values that real arithmetic would alter: -0 + 0 is +0, a signalling NaN comes out quiet, and
    // infinity times zero is NaN. Unchanged bits thus show that the shortcut was taken.
    for (const float x : {-0.0f, kSignallingNan, kInf})
    {
        const Floats source(32, x);
        for (const float zero : {0.0f, -0.0f})
        {
            EXPECT_TRUE(Turns(x, x, [&](float* d, int n) { VecAddConstF32InPlace(zero, d, n); }));
            EXPECT_TRUE(Turns(1.0f, x, [&](float* d, int n) { VecAddConstF32(source.data(), zero, d, n); }));
            // Multiplying by either zero stores +0 whatever was there, NaN and infinity included.
            EXPECT_TRUE(Turns(x, 0.0f, [&](float* d, int n) { VecMulConstF32InPlace(zero, d, n); }));
        }
        EXPECT_TRUE(Turns(x, x, [](float* d, int n) { VecMulConstF32InPlace(1.0f, d, n); }));
        for (const float zero : {0.0f, -0.0f})
        {
            // The two steps in one keep the shortcuts of each.
            EXPECT_TRUE(Turns(x, x, [&](float* d, int n) { VecAddMulConstF32InPlace(zero, 1.0f, d, n); }));
            EXPECT_TRUE(Turns(x, 0.0f, [&](float* d, int n) { VecAddMulConstF32InPlace(0.5f, zero, d, n); }));
        }
    }
    // A NaN factor must not pass for zero or one, which a comparison that ignores unordered
    // operands could let happen.
    EXPECT_TRUE(Turns(2.0f, kNan, [](float* d, int n) { VecMulConstF32InPlace(kNan, d, n); }));
    // Only the sign bit may change; the NaN stays signalling.
    EXPECT_TRUE(Turns(-kSignallingNan, kSignallingNan, VecAbsF32InPlace));
}

TEST_P(ArithmeticTest, BoundingTakesNanAndInfinitiesAsZeroAndHugeNumbersAsTheBound)
{
    // The bound is 2 and the constant 0.5. A huge finite 3.4e38 becomes 2 + 0.5 = 2.5 and -1e30
    // becomes -2 + 0.5 = -1.5, while an infinity counts as 0 and leaves just 0.5.
    for (const auto& [x, expected] : std::vector<std::pair<float, float>>{{kNan, 0.5f},
                                                                          {-kSignallingNan, 0.5f},
                                                                          {kInf, 0.5f},
                                                                          {-kInf, 0.5f},
                                                                          {3.4e38f, 2.5f},
                                                                          {-1e30f, -1.5f},
                                                                          {-0.0f, 0.5f}})
    {
        const Floats source(32, x);
        EXPECT_TRUE(Turns(1.0f, expected, [&](float* d, int n) {
            VecBoundAddConstF32(source.data(), 2.0f, 0.5f, d, n);
        })) << x;
    }
}

TEST_P(ArithmeticTest, ProductSumsAreNotFusedAndPassOnTheFirstNan)
{
    const auto addProduct = [](float a, float b) {
        // The temporary factor arrays live until the end of the full call, which is long enough
        // for the entry to read them.
        return [=](float* d, int n) { VecAddProductF32(Floats(n, a).data(), Floats(n, b).data(), d, n); };
    };
    // Quiet NaNs that differ in their low bits, so the result shows which operand it came from.
    const auto nan = [](int payload) { return std::bit_cast<float>(0x7FC00000 + payload); };
    // The factor is 1 + 2^-12 and its square 1 + 2^-11 + 2^-24. Rounded on its own, the product
    // loses the last term and the sum is exactly 0; a fused operation would leave 2^-24.
    EXPECT_TRUE(Turns(-1.00048828125f, 0.0f, addProduct(1.000244140625f, 1.000244140625f)));
    // The output holds payload 3 and the factors 1 and 2; the first factor's payload must survive.
    EXPECT_TRUE(Turns(nan(3), nan(1), addProduct(nan(1), nan(2))));
}

TEST_P(ArithmeticTest, OverlappingProductSumsRunUpwards)
{
    // Shifts shorter and longer than a block of eight, in both directions. The output covers
    // indices 1 to 58 at the extremes, inside the 64 values.
    for (const int shift : {-9, -1, 1, 3, 9})
    {
        Floats expected = RandomValues(64);
        Floats actual = expected;
        const Floats factors = RandomValues(40, 2);
        for (int i = 0; i < 40; ++i)
        {
            // Runs upwards, so a later step may read an earlier sum. With a shift of 3, step 3
            // reads element 13, which step 0 has just written.
            expected[10 + shift + i] += expected[10 + i] * factors[i];
        }
        VecAddProductF32(factors.data(), &actual[10], &actual[10 + shift], 40);
        EXPECT_TRUE(SameBits(actual, expected)) << "shifted by " << shift;
    }
}

template <class Integer>
void ExpectConversion(PrimStatus (*convert)(const Integer*, float*, int) noexcept)
{
    ForEachShape([&](int len, std::size_t offset) {
        std::vector<Integer> values = RandomValues<Integer>(len);
        values.front() = std::numeric_limits<Integer>::max();
        // At length 1 this is the same element as the front, and the minimum replaces the maximum.
        values[len / 2] = std::numeric_limits<Integer>::min();
        GuardedArray<Integer> src(values, offset * 3 % 32);
        GuardedArray<float> dst(len, offset);
        EXPECT_EQ(convert(src.Data(), dst.Data(), len), kPrimOk);
        // The expected floats come from the language's own integer conversion, which has to round
        // for large 32-bit values.
        EXPECT_TRUE(SameBits(dst.Values(), Floats(values.begin(), values.end())));
    });
}

TEST_P(ArithmeticTest, ConvertsIntegers)
{
    ExpectConversion(VecConvertS16ToF32);
    ExpectConversion(VecConvertS32ToF32);
}

TEST_P(ArithmeticTest, SplitsStereoIntegersInEitherByteOrderAndScalesThem)
{
    constexpr float kScale = 1.0f / 32767.0f;
    ForEachShape([&](int len, std::size_t offset) {
        std::vector<std::int16_t> values = RandomValues<std::int16_t>(2 * len);
        // The most negative sample scales to slightly below -1, since the divisor is 32767; the
        // entry must not clamp it.
        values.front() = std::numeric_limits<std::int16_t>::min();
        values.back() = std::numeric_limits<std::int16_t>::max();
        for (const bool swapBytes : {false, true})
        {
            SCOPED_TRACE(swapBytes ? "big-endian" : "little-endian");
            Floats expected[2];
            std::vector<std::int16_t> stored;
            for (int i = 0; i < 2 * len; ++i)
            {
                // Unsigned, so that the shift below brings in zeros and not copies of the sign.
                const auto bits = static_cast<std::uint16_t>(values[i]);
                // Swapping turns 0x1234 into 0x3412. The expected values come from the unswapped
                // number, so the entry has to undo this.
                stored.push_back(static_cast<std::int16_t>(swapBytes ? bits >> 8 | (bits & 0xFF) << 8 : bits));
                expected[i % 2].push_back(static_cast<float>(values[i]) * kScale);
            }
            // The frames start at any even address, as they do in a file's bytes.
            GuardedArray<std::int16_t> src(stored, offset * 2 % 32);
            GuardedArray<float> first(len, offset);
            GuardedArray<float> second(len, 0);
            EXPECT_EQ(VecDeinterleaveStereoS16ToF32(src.Data(), first.Data(), second.Data(), len, kScale, swapBytes),
                      kPrimOk);
            EXPECT_TRUE(SameBits(first.Values(), expected[0]));
            EXPECT_TRUE(SameBits(second.Values(), expected[1]));
        }
    });
}

TEST_P(ArithmeticTest, ConvertsAndScalesIntegersInOnePassAsInTwo)
{
    // The first scale is not a power of two, so its products round. One and the two zeros reach
    // the shortcuts of the separate multiplication, and the last two are special values.
    for (const float scale : {0x1p-31f * 1.0000001f, -3.0f, 1.0f, 0.0f, -0.0f, kNan, kInf})
    {
        ForEachShape([&](int len, std::size_t offset) {
            std::vector<std::int32_t> values = RandomValues<std::int32_t>(len);
            values.front() = std::numeric_limits<std::int32_t>::max();
            values[len / 2] = std::numeric_limits<std::int32_t>::min();
            // Zero times infinity is NaN and zero times -3 is -0, so this element exposes
            // differences in the multiplication. It is written last and so wins at length 1.
            values.back() = 0;
            GuardedArray<std::int32_t> src(values, offset * 3 % 32);
            GuardedArray<float> dst(len, offset);
            Floats expected(len);
            // The expectation comes from the two separate entries at the same level, so their
            // shortcuts are part of what the combined one must match.
            VecConvertS32ToF32(values.data(), expected.data(), len);
            VecMulConstF32InPlace(scale, expected.data(), len);
            EXPECT_EQ(VecConvertScaleS32ToF32(src.Data(), scale, dst.Data(), len), kPrimOk);
            EXPECT_TRUE(SameBits(dst.Values(), expected)) << scale;
        });
    }
}

TEST_P(ArithmeticTest, SplitsReadPositionsAsTheScalarFormulaDoes)
{
    constexpr double kFirst = 2.0;
    constexpr double kSecond = 40.0;
    constexpr double kEnd = 85.0;
    // The unusual offsets come first, so that every length reads them, in whole packs and in the rest after them.
    std::vector<double> offsets{kNan, -kInf, kInf, -0.0, 1e300, -42.0, 43.0, -41.999999};
    // Brings the list to 132 offsets, which is the longest length the copies below can take. The
    // ramp runs from -90 to about 2.4, giving positions on both sides of zero.
    for (int i = 0; i < 124; ++i)
        offsets.push_back(-90.0 + 0.7513 * i);

    ForEachShape([&](int len, std::size_t offset) {
        GuardedArray<double> source(std::vector(offsets.begin(), offsets.begin() + len), offset);
        // Filled with -1, which no position can produce, so an element left unwritten shows up.
        GuardedArray<std::int32_t> wholes(std::vector<std::int32_t>(len, -1), offset * 3 % 32);
        GuardedArray<double> fractions(std::vector<double>(len, -1.0), 0);
        std::vector<std::int32_t> expectedWholes;
        std::vector<double> expectedFractions;
        for (int i = 0; i < len; ++i)
        {
            const double wanted = offsets[i] + kFirst + kSecond;
            // A NaN fails the comparison and lands on 0 along with the negatives. The offset -42
            // gives exactly 0, and 43 gives exactly the end, 85.
            const double position = wanted > 0.0 ? std::min(wanted, kEnd) : 0.0;
            // Truncation equals rounding down here because the position is never negative, so the
            // fraction stays in 0 to below 1.
            expectedWholes.push_back(static_cast<std::int32_t>(position));
            expectedFractions.push_back(position - expectedWholes.back());
        }
        EXPECT_EQ(VecSplitPositionsF64(source.Data(), len, kFirst, kSecond, kEnd, wholes.Data(), fractions.Data()),
                  kPrimOk);
        EXPECT_EQ(wholes.Values(), expectedWholes);
        EXPECT_TRUE(SameBits(fractions.Values(), expectedFractions));
    });
}

TEST_P(ArithmeticTest, PeakHoldKeepsWhatItHoldsAgainstNansAndEquals)
{
    const auto offer = [](float x) {
        return [=](float* d, int n) { VecMaxEveryF32InPlace(Floats(n, x).data(), d, n); };
    };
    // The held value gives way only to a greater one. Comparisons with NaN are false and equal
    // zeros are not greater, so the old bits stay in these three cases.
    EXPECT_TRUE(Turns(1.0f, 1.0f, offer(kNan)));
    EXPECT_TRUE(Turns(kNan, kNan, offer(1.0f)));
    EXPECT_TRUE(Turns(-0.0f, -0.0f, offer(0.0f)));
}

TEST_P(ArithmeticTest, ClampsKeepNansAndEqualsOnlyAtTheReferenceLevel)
{
    const bool keeps = Level() == 0;
    const auto floorAtZero = [](float* d, int n) { VecClampBelowF32InPlace(d, n, 0.0f); };
    // Away from level 0 the bound replaces a NaN, and an equal zero takes the bound's sign.
    EXPECT_TRUE(Turns(kNan, keeps ? kNan : 0.0f, floorAtZero));
    EXPECT_TRUE(Turns(-0.0f, keeps ? -0.0f : 0.0f, floorAtZero));

    const auto range = [](double* d, int n) { VecClampRangeF64InPlace(d, n, -1.0, 0.5); };
    EXPECT_TRUE(Turns(-3.0, -1.0, range));
    EXPECT_TRUE(Turns(0.25, 0.25, range));
    EXPECT_TRUE(Turns(0.7, 0.5, range));
    // Away from level 0 a NaN ends at the lower bound, not the upper.
    EXPECT_TRUE(Turns<double>(kNan, keeps ? kNan : -1.0, range));
    // Here the bound itself is NaN: level 0 leaves the 2.0 alone, the others store the bound.
    EXPECT_TRUE(Turns<double>(2.0, keeps ? 2.0 : kNan, [](double* d, int n) { VecClampAboveF64InPlace(d, n, kNan); }));
}
} // namespace
