/*
 * Checks the searches for the smallest and largest float, and the dot product. ExtremesOf gathers
 * the results of all the search functions for one array, so that the tests can compare them with
 * each other and with the standard algorithms. Where levels treat NaNs and zeros differently, the
 * expected values depend on the level. For the dot product, SummationPlan lays down which partial
 * sum takes each product and PlannedSum carries that out, so the result can be compared exactly
 * although float addition depends on its order.
 */
#include "VectorTesting.h"
#include "core/cpu/FloatingPointControl.h"
#include "dsp/primitives/Vector.h"

namespace
{
using ReductionTest = EveryLevelTest;
INSTANTIATE_AT_EVERY_LEVEL(ReductionTest);

// In each vector entry 0 belongs to the smallest value and entry 1 to the largest. The positions
// start at -1, which is no valid index.
struct Extremes
{
    Floats together{0, 0}; ///< smallest and largest, by VecMinMaxF32()
    Floats apart{0, 0};    ///< by VecMinF32() and VecMaxF32()
    Floats indexed{0, 0};  ///< by the index entries
    std::vector<int> positions{-1, -1};
};

Extremes ExtremesOf(const Floats& values, std::size_t offset)
{
    GuardedArray<float> array(values, offset);
    const float* const src = array.Data();
    const int len = array.Length();
    Extremes found;
    EXPECT_EQ(VecMinMaxF32(src, len, &found.together[0], &found.together[1]), kPrimOk);
    EXPECT_EQ(VecMinF32(src, len, &found.apart[0]), kPrimOk);
    EXPECT_EQ(VecMaxF32(src, len, &found.apart[1]), kPrimOk);
    EXPECT_EQ(VecMinIndexF32(src, len, &found.indexed[0], &found.positions[0]), kPrimOk);
    EXPECT_EQ(VecMaxIndexF32(src, len, &found.indexed[1], &found.positions[1]), kPrimOk);

    // Without an index pointer the results must match the plain searches bit for bit, even where
    // the indexed search treats a NaN differently.
    Floats withoutIndex{0, 0};
    VecMinIndexF32(src, len, &withoutIndex[0], nullptr);
    VecMaxIndexF32(src, len, &withoutIndex[1], nullptr);
    EXPECT_TRUE(SameBits(withoutIndex, found.apart));
    return found;
}

/// Puts the extremes at `position` and its mirror image, and repeats both later on.
void ExpectFoundAt(int position, int len, std::size_t offset)
{
    Floats values = RandomValues(len);
    for (const int i : {position, position + 3, position + 2048})
    {
        // Places past the end fall on the last element: with 10 values and position 8, the entries
        // 8 and 9 become 2.
        values[std::min(i, len - 1)] = 2.0f;
    }
    for (const int i : {len - 1 - position, len - 1 - position + 5})
    {
        // This runs second and may overwrite a 2: a single value ends up as -2, which is then both
        // extremes. The expectations are therefore read from the finished array.
        values[i < len ? i : len - 1 - position] = -2.0f;
    }
    const auto low = std::ranges::min_element(values);
    const auto high = std::ranges::max_element(values);
    const Extremes found = ExtremesOf(values, offset);
    EXPECT_EQ(found.together, (Floats{*low, *high}));
    EXPECT_EQ(found.apart, found.together);
    EXPECT_EQ(found.indexed, found.together);
    EXPECT_EQ(found.positions[0], low - values.begin());
    EXPECT_EQ(found.positions[1], high - values.begin());
}

TEST_P(ReductionTest, FindsTheFirstExtremeWhereverItLies)
{
    ForEachShape([](int len, std::size_t offset) {
        // The stride grows with the position, 1 up to 8, then 2 up to 16, which keeps long arrays
        // affordable.
        for (int position = 0; position < len; position += 1 + position / 8)
        {
            ExpectFoundAt(position, len, offset);
        }
    });
    for (const int position : {0, 2047, 2048, 2055, 4100, 4106})
    {
        ExpectFoundAt(position, 4107, 0);
    }
}

TEST_P(ReductionTest, NansAndZerosFollowTheRulesOfTheLevel)
{
    const bool reference = Level() == 0;
    for (const std::size_t offset : {0, 4, 8, 12, 16})
    {
        SCOPED_TRACE(offset);
        const Extremes inner = ExtremesOf({1, 5, kNan, 2}, offset);
        EXPECT_EQ(inner.together, (Floats{1.0f, reference ? 5.0f : 2.0f}));
        // Above level 0 the NaN makes the search forget the 5 and report 2, except that the
        // separate maximum keeps the 5 when the offset is a multiple of 16.
        EXPECT_EQ(inner.apart[1], reference || offset % 16 == 0 ? 5.0f : 2.0f);
        EXPECT_EQ(inner.indexed, (Floats{1, 5}));

        const Extremes leading = ExtremesOf({kNan, 1, 5, 2}, offset);
        EXPECT_TRUE(SameBits(leading.together, reference ? Floats{kNan, kNan} : Floats{1, 5}));
        EXPECT_TRUE(SameBits(leading.apart, leading.together));

        // The two zeros compare equal, so just their sign bits show which one was kept.
        const Extremes zeros = ExtremesOf({0.0f, -0.0f}, offset);
        EXPECT_TRUE(SameBits(zeros.together, Floats(2, reference ? 0.0f : -0.0f)));
        EXPECT_TRUE(SameBits(zeros.apart, zeros.together));
        EXPECT_TRUE(SameBits(zeros.indexed, Floats(2, 0.0f)));
    }
    for (const int len : {1, 4, 30, 100})
    {
        Floats values = RandomValues(len);
        values[0] = kNan;
        const Extremes found = ExtremesOf(values, 0);
        // A NaN in front is never displaced in the indexed search, whereas one further in is
        // passed over.
        EXPECT_TRUE(SameBits(found.indexed, Floats(2, kNan)));
        EXPECT_EQ(found.positions, (std::vector{0, 0}));
    }
}

TEST_P(ReductionTest, TheIndexSearchStaysInTheArrayWhenDenormalsAreZero)
{
    Floats values(64, -1.0f);
    // This is below the smallest normal float and reads as zero in the mode set next, yet it still
    // exceeds every -1 and must be found at 37.
    values[37] = 1e-40f;
    const std::uint32_t control = SetSseControl(kSseDenormalsAreZero, kSseDenormalsAreZero);
    const Extremes found = ExtremesOf(values, 0);
    SetSseControl(control, kSseDenormalsAreZero);
    EXPECT_EQ(found.positions[1], 37);
}

/// For each product, the partial sum that it goes to: 4 * accumulator + lane, or kAfterwards.
constexpr int kAfterwards = 16;

// Returns one slot per product, in order of the elements. The offsets are in bytes and decide how
// many products are taken singly before the wide rounds start.
std::vector<int> SummationPlan(int level, int len, int offset1, int offset2)
{
    std::vector<int> plan;
    const auto left = [&] { return len - static_cast<int>(plan.size()); };
    const auto singles = [&](int count, int slot) { plan.insert(plan.end(), count, slot); };
    const auto rounds = [&](int width, int whileLeft) {
        while (left() >= whileLeft)
        {
            for (int slot = 0; slot < width; ++slot)
            {
                plan.push_back(slot);
            }
        }
    };
    // Counts the floats before the next 16-byte boundary: 3 for offset 4, 1 for offset 12. An
    // offset that is no multiple of 4 never gets there, which `len` stands for.
    const auto headOf = [&](int offset) { return offset % 4 == 0 ? (16 - offset % 16) % 16 / 4 : len; };
    const int head1 = headOf(offset1);
    const int head2 = headOf(offset2);

    if (level == 0)
    {
        if (len >= head2 + 8)
        {
            singles(head2, 0);
            rounds(8, 8);
        }
        singles(left(), kAfterwards);
    }
    else if (len >= 16 && level == 1)
    {
        singles(head2 < len ? head2 : head1, 0);
        rounds(16, 16);
    }
    else if (len >= 16 && head1 == head2 && head1 < len)
    {
        singles(head2, 0);
        rounds(16, 16);
    }
    else if (len >= 16 && head1 < len && head2 < len)
    {
        singles(head1 == 0 ? 0 : head2, 0);
        // The bound is evaluated once, so exactly one round of 4 runs. With 48 products and no
        // head, 44 remain, three rounds of 12 leave 8, and these go in pairs.
        rounds(4, left());
        rounds(12, 16);
    }
    rounds(2, 2);
    singles(left(), len < 16 ? 1 : 0);
    return plan;
}

float PlannedSum(const Floats& a, const Floats& b, const std::vector<int>& plan)
{
    float sums[kAfterwards] = {};
    std::size_t i = 0;
    for (; i < plan.size() && plan[i] != kAfterwards; ++i)
    {
        sums[plan[i]] += a[i] * b[i];
    }
    // The order of these additions is part of the expectation: first the four accumulators of a
    // lane, then the odd lanes, then the even ones.
    const auto lane = [&](int l) { return (sums[l] + sums[4 + l]) + (sums[8 + l] + sums[12 + l]); };
    float total = (lane(1) + lane(3)) + (lane(0) + lane(2));
    for (; i < plan.size(); ++i)
    {
        total += a[i] * b[i];
    }
    return total;
}

TEST_P(ReductionTest, TheDotProductAddsInTheOrderOfItsLevel)
{
    ForEachShape([](int len, std::size_t offset1) {
        const Floats a = RandomValues(len, 1);
        const Floats b = RandomValues(len, 2);
        for (const int offset2 : {0, 4, 12, 3})
        {
            GuardedArray<float> src1(a, offset1);
            GuardedArray<float> src2(b, offset2);
            float sum = 0.0f;
            EXPECT_EQ(VecDotProductF32(src1.Data(), src2.Data(), len, &sum), kPrimOk);
            EXPECT_EQ(sum, PlannedSum(a, b, SummationPlan(Level(), len, static_cast<int>(offset1), offset2)))
                << offset2;
        }
    });

    // The product is -0.0, but adding it to a sum that starts at +0.0 gives +0.0. The 1 in `sum`
    // must be overwritten, not added to.
    const float factors[] = {-0.0f, 1.0f};
    Floats sum{1.0f};
    VecDotProductF32(&factors[0], &factors[1], 1, sum.data());
    EXPECT_TRUE(SameBits(sum, {0.0f}));
}
} // namespace
