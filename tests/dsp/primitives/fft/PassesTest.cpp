/*
 * Checks the Fourier passes against two yardsticks: a plain model that must agree exactly, and a
 * double-precision reference that must agree within kTransformTolerance. The model path runs from
 * a level's schedule rule through Radices, which spells the passes as a string, to ModelForward,
 * which reorders the points and applies ModelButterfly pass by pass. The kernels under test get
 * the same noise through a spec made one order higher, because a real transform of 2^(order + 1)
 * samples holds a complex one of 2^order points. The split-array and eight-way tests build their
 * own four-lane tables instead and do not depend on the level.
 */
#include "FourierReference.h"
#include "dsp/primitives/fft/setup/FFTSpecRealF32.h"
#include "dsp/primitives/fft/setup/SineTable.h"
#include "dsp/primitives/fft/setup/Tables.h"
#include "dsp/primitives/fft/stages/BitReversal.h"
#include "dsp/primitives/fft/stages/LargeSplit.h"
#include "dsp/primitives/fft/variants/EightWaySplit.h"
#include "dsp/primitives/fft/variants/ReImTransforms.h"
#include "support/dsp/primitives/EveryLevelTest.h"
#include "support/dsp/primitives/GuardedArray.h"

#include <bit>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>

using namespace prim::fft;

namespace
{

using Value = std::complex<float>;

/// The radices of a direct transform, the first pass included.
std::string Radices(ScheduleRule rule, int order)
{
    // The schedule leaves out the opening radix-4 pass, so the string starts with it. The bits of
    // the digits add up to the order: "484" is 2 + 3 + 2 = 7.
    const PassSchedule schedule = SchedulePasses(rule, order);
    std::string radices = "4";
    for (int pass = 0; pass < schedule.count; ++pass)
        radices += std::to_string(schedule.radices[pass]);
    return radices;
}

// The number of points must be a power of two, since its trailing zeros serve as the index width.
// With 8 points the width is 3, and point 1 (001) lands at 4 (100).
std::vector<float> BitReversed(const std::vector<float>& points)
{
    std::vector<float> reversed(points.size());
    for (size_t i = 0; i < points.size() / 2; ++i)
        StorePoint(reversed.data(), ReverseBits(i, std::countr_zero(points.size() / 2)), LoadPoint(points.data(), i));
    return reversed;
}

/// The forward butterflies one point at a time, with every rounding where the kernels must have it.
/// The form is '4', '8', or 'C' for the radix 8 of a column pass.
void ModelButterfly(char form, Value* u)
{
    // A swap and a sign change, so this step adds no rounding of its own.
    const auto timesI = [](Value v) { return Value(-v.imag(), v.real()); };
    if (form == '4')
    {
        // The values are copied into a to d before u is overwritten. Output 1 is b - d, that is
        // (u0 - u2) - i(u1 - u3), which makes this the forward direction.
        const Value a = u[0] + u[2], b = u[0] - u[2], c = u[1] + u[3], d = timesI(u[1] - u[3]);
        std::ranges::copy(std::array{a + c, b - d, a - c, b + d}, u);
        return;
    }

    // Given by its bits, so that no decimal conversion decides the last place of a factor that the
    // exact comparisons depend on.
    const float h = std::bit_cast<float>(0x3F3504F4u);
    const Value a04 = u[0] + u[4], a26 = u[2] + u[6], a15 = u[1] + u[5], a37 = u[3] + u[7];
    const Value d04 = u[0] - u[4], d26 = timesI(u[2] - u[6]), d15 = u[1] - u[5], d37 = timesI(u[3] - u[7]);
    // Both forms compute the same numbers on paper but round differently. Form '8' scales p and q
    // by h first and then combines their parts, while 'C' combines first and scales the sum
    // afterwards.
    const Value p = (d15 - d37) * (form == '8' ? h : 1), q = (d15 + d37) * (form == '8' ? -h : 1);
    const Value t1 = (p - timesI(p)) * (form == '8' ? 1 : h), t3 = (q + timesI(q)) * (form == '8' ? 1 : -h);
    const Value e0 = a04 + a26, e2 = a04 - a26, o0 = a15 + a37, o2 = timesI(a15 - a37), c = d04 - d26, d = d04 + d26;
    // Outputs four apart share their terms and differ only in the sign of the odd half, as in e0 +
    // o0 and e0 - o0.
    std::ranges::copy(std::array{e0 + o0, c + t1, e2 - o2, d + t3, e0 - o0, c - t1, e2 + o2, d - t3}, u);
}

// Each character of `passes` is one pass, and their bits must add up to the order of the input;
// otherwise the joined transforms would not cover the whole array exactly once.
std::vector<float> ModelForward(const std::vector<float>& points, const std::string& passes)
{
    std::vector<float> result = BitReversed(points);
    auto* const x = reinterpret_cast<Value*>(result.data());
    const int order = std::countr_zero(points.size() / 2);
    std::vector<float> storage(SineTable::EntryCount(order));
    const SineTable sines = SineTable::Build(order, storage.data());

    // The base-two logarithm of the length of the sub-transforms finished so far.
    int built = 0;
    for (const char form : passes)
    {
        const int bits = form == '4' ? 2 : 3;
        const size_t radix = size_t{1} << bits;
        const size_t span = size_t{1} << built;
        // Advanced after `span` is taken and before the twiddles are read: the span belongs to the
        // short transforms, the twiddles to the longer one that this pass makes of them.
        built += bits;
        for (size_t butterfly = 0; butterfly < points.size() / 2 / radix; ++butterfly)
        {
            // The offset within a sub-transform, which also sets the twiddle. With span 4 and
            // radix 4, butterfly 5 has k = 1 and starts at point (5 - 1) * 4 + 1 = 17.
            const size_t k = butterfly % span;
            Value* const first = x + (butterfly - k) * radix + k;
            Value u[8];
            for (size_t p = 0; p < radix; ++p)
            {
                // The sub-transforms lie in bit-reversed order because the input was reordered. In
                // a radix-8 pass, input 1 is therefore read from place 4; the outputs go back in
                // natural order.
                const Value v = first[ReverseBits(p, bits) * span];
                const Point w = sines.Twiddle(p * k, built);
                u[p] = {v.real() * w.re - v.imag() * w.im, v.imag() * w.re + v.real() * w.im};
            }
            ModelButterfly(form, u);
            for (size_t p = 0; p < radix; ++p)
                first[p * span] = u[p];
        }
    }
    return result;
}

TEST(PassScheduleTest, FollowsTheRuleOfEachLevel)
{
    const auto fromOrder = [](ScheduleRule rule, int first, int last) {
        std::string all;
        for (int order = first; order <= last; ++order)
            all += Radices(rule, order) + " ";
        return all;
    };
    // Orders 4 to 19, one word each. The rules part at order 7, where this one gives 484 and
    // Radix4First gives 448.
    EXPECT_EQ(fromOrder(ScheduleRule::Mixed, 4, 19),
              "44 48 444 484 4444 4484 4884 4888 44884 48884 48888 448884 448888 4488844 4488884 4488888 ");
    EXPECT_EQ(fromOrder(ScheduleRule::Radix4First, 4, 19),
              "44 48 444 448 488 4448 4488 4888 44488 44888 48888 444888 448888 488888 4488884 4488888 ");
    // Differs from Radix4First at order 8, for example: 4444 here against 488 there.
    EXPECT_EQ(fromOrder(ScheduleRule::Radix4Last, 6, 17),
              "444 448 4444 4484 4488 44844 44884 44888 448844 448884 448888 4488844 ");
}

TEST(SineTableTest, HoldsTheNearestFloatsAndNoNegativeZero)
{
    std::vector<float> storage(SineTable::EntryCount(12));
    const SineTable built = SineTable::Build(12, storage.data());
    // One full turn in 1024 steps. The built table was made for order 12, so this also covers
    // reading a table at a coarser step than its own.
    for (size_t exponent = 0; exponent < 1024; ++exponent)
    {
        const auto exact =
            std::polar(1.0L, -std::numbers::pi_v<long double> * static_cast<long double>(exponent) / 512);
        // Where the true part is zero, the long double result leaves a tiny residue of either
        // sign, which becomes a positive zero. The smallest true nonzero part is about 0.006, far
        // above the limit.
        const auto nearest = [](long double part) { return std::abs(part) < 1e-9L ? 0.0f : static_cast<float>(part); };
        for (const Point twiddle : {built.Twiddle(exponent, 10), SineTable::BuiltIn().Twiddle(exponent, 10)})
            EXPECT_TRUE(SameBits<float>({twiddle.re, twiddle.im}, {nearest(exact.real()), nearest(exact.imag())}));
    }
}

class PassesTest : public EveryLevelTest
{
protected:
    static ScheduleRule Rule() { return kLevelTraits[Level()].scheduleRule; }
};

// The range starts at 1, so level 0 does not take part.
INSTANTIATE_TEST_SUITE_P(, PassesTest, testing::Range(1, kPrimLevelCount), EveryLevelTest::NameOf);

// The model knows nothing of levels or lanes, so levels whose schedules agree give the same bits.
TEST_P(PassesTest, RoundExactlyAsTheModelDoes)
{
    for (int order = 6; order <= 14; ++order)
    {
        SCOPED_TRACE(order);
        // For order 6 this is a spec of order 7 over 64 complex points, or 128 floats.
        const SpecPointer spec = MakeSpec(order + 1);
        const std::vector<float> points = Noise(size_t{2} << order);
        const std::vector<float> expected = ModelForward(points, Radices(Rule(), order));
        GuardedArray<float> work(points.size());

        GuardedArray<float> data(points);
        spec->bodies->forward.whole(data.Data(), data.Data(), spec->DirectTables(), work.Data());
        EXPECT_EQ(data.Values(), expected);

        // An unscaled inverse of conjugated points is the conjugate of the forward result, so one
        // model serves both directions. This call also has separate source and destination, unlike
        // the one above.
        spec->bodies->inverse.whole(Conjugated(points).data(), data.Data(), spec->DirectTables(), work.Data());
        EXPECT_EQ(data.Values(), Conjugated(expected));

        for (const Layout layout : {Layout::Interleaved, Layout::Blocked})
        {
            // The passes alone expect their input already reordered. Odd orders also shift the
            // array by 8 bytes.
            GuardedArray<float> reversed(BitReversed(points), order % 2 * 8);
            spec->bodies->forward.passes(reversed.Data(), spec->DirectTables(), layout, work.Data());
            EXPECT_EQ(layout == Layout::Blocked ? BlockedToInterleaved(reversed.Values()) : reversed.Values(),
                      expected);
        }
    }
}

TEST_P(PassesTest, ColumnPassesAddBeforeTheyMultiply)
{
    // Orders beyond the 14 that the direct part covers, so that column passes must follow it.
    const int order = Level() == 1 ? 17 : Level() == 2 ? 18 : 20;
    const SpecPointer spec = MakeSpec(order + 1);
    const std::vector<float> points = Noise(size_t{2} << order);
    std::vector<float> data = BitReversed(points);
    // The spec states its work size in bytes, the array is measured in floats.
    GuardedArray<float> work(static_cast<size_t>(spec->workBufferSize) / sizeof(float));
    TransformReversed(Direction::Forward, *spec, data.data(), work.Data());
    // The direct part makes 14 bits and the columns add the rest: 14 + 3 = 17 with "C", 14 + 2 + 2
    // = 18 with "44" and 14 + 3 + 3 = 20 with "CC".
    EXPECT_EQ(data, ModelForward(points, Radices(Rule(), 14) + (order == 17 ? "C" : order == 18 ? "44" : "CC")));
}

TEST_P(PassesTest, LeaveTheWorkAreaAloneWhenTheDestinationCanServe)
{
    const SpecPointer spec = MakeSpec(10);
    const std::vector<float> points = Noise(1024);
    GuardedArray<float> dst(points.size());
    // Has no elements, so the test needs no comparison of results: touching the work area would
    // run into a guard.
    GuardedArray<float> noWork(0);
    spec->bodies->forward.whole(points.data(), dst.Data(), spec->DirectTables(), noWork.Data());
    spec->bodies->forward.passes(dst.Data(), spec->DirectTables(), Layout::Blocked, noWork.Data());
}

/// Tables for the four-lane passes over 2^order points.
struct FourLaneTables
{
    FourLaneTables(ScheduleRule rule, int order)
        : n(size_t{1} << order), twiddles(2 * n), indices(BitReverseTableEntries(order))
    {
        // Order 3 is used by CheckReImTransforms without a schedule, and the radix strings above
        // start at order 4 as well.
        if (order > 3)
            schedule = SchedulePasses(rule, order);
        BuildPassTable(schedule, 4, SineTable::BuiltIn(), twiddles.Data());
        BuildIndexTable(order, indices.data());
    }

    // The view points into this object's arrays, so the object must outlive it.
    PassTables View() { return {n, schedule, twiddles.Data(), indices.data()}; }

    // Must stay declared before `twiddles`, whose length is computed from it during construction.
    size_t n;
    PassSchedule schedule;
    GuardedArray<float> twiddles;
    std::vector<int32_t> indices;
};

/// Misaligned arrays of the real and the imaginary parts.
struct ReIm
{
    explicit ReIm(const std::vector<float>& points) : re(points.size() / 2, 4), im(points.size() / 2, 8)
    {
        for (size_t i = 0; i < points.size(); ++i)
            (i % 2 == 0 ? re : im).Data()[i / 2] = points[i];
    }

    std::vector<float> Points()
    {
        std::vector<float> points(2 * static_cast<size_t>(re.Length()));
        for (size_t i = 0; i < points.size(); ++i)
            points[i] = (i % 2 == 0 ? re : im).Data()[i / 2];
        return points;
    }

    GuardedArray<float> re;
    GuardedArray<float> im;
};

// Runs in place from natural order first, then from reordered input. The first result is held to
// the reference, the second to the bits of the first.
template <Direction D>
void CheckReImTransforms(ScheduleRule rule, int order)
{
    SCOPED_TRACE(order);
    FourLaneTables tables(rule, order);
    const std::vector<float> points = Noise(2 * tables.n);
    GuardedArray<float> work(points.size());

    ReIm whole(points);
    TransformReIm<D>(whole.re.Data(), whole.im.Data(), whole.re.Data(), whole.im.Data(), tables.View(), work.Data());
    EXPECT_LT(RelativeError(whole.Points(), ReferenceComplexTransform(points, D)), kTransformTolerance);
    if (order > 3)
    {
        ReIm reversed(BitReversed(points));
        TransformReversedReIm<D>(reversed.re.Data(), reversed.im.Data(), tables.View(), work.Data());
        EXPECT_TRUE(SameBits(reversed.Points(), whole.Points()));
    }
}

TEST(ReImTransformsTest, MatchTheReference)
{
    for (int order = 3; order <= 10; ++order)
    {
        CheckReImTransforms<Direction::Forward>(ScheduleRule::Mixed, order);
        CheckReImTransforms<Direction::Inverse>(ScheduleRule::Radix4First, order);
    }
}

// Splits 8n points into eight columns of n, transforms them four at a time, and combines them with
// one radix-8 pass. The later sections repeat this in place and with split arrays, and compare
// with the first result.
template <Direction D>
void CheckEightWaySplit(int columnOrder)
{
    using Split = EightWaySplit<D>;
    FourLaneTables tables(ScheduleRule::Radix4First, columnOrder);
    const size_t n = tables.n;
    const std::vector<float> points = Noise(16 * n);
    GuardedArray<float> work(8 * n);
    // Seven twiddles of two floats for each of n bins; the first input of a radix-8 butterfly
    // needs none.
    GuardedArray<float> records(14 * n);
    BuildPassRecords(8, columnOrder + 3, 0, n, 4, SineTable::BuiltIn(), records.Data());

    GuardedArray<float> panels(16 * n);
    Split::TransformColumns(points.data(), panels.Data(), tables.View(), work.Data());
    // Columns 4 to 7: eight floats are four interleaved points, and one panel of four columns
    // fills 8n floats.
    Split::TransformColumns(points.data() + 8, panels.Data() + 8 * n, tables.View(), work.Data());
    const std::vector<float> columns = panels.Values();
    GuardedArray<float> result(16 * n, 4);
    Split::Combine(panels.Data(), result.Data(), n, n, records.Data());
    EXPECT_LT(RelativeError(result.Values(), ReferenceComplexTransform(points, D)), kTransformTolerance);
    EXPECT_TRUE(SameBits(panels.Values(), columns)) << "a misaligned destination must not cost the source";

    GuardedArray<float> inPlace(points, 4);
    Split::TransformColumns(inPlace.Data(), inPlace.Data(), tables.View(), work.Data());
    EXPECT_TRUE(std::equal(inPlace.Data(), inPlace.Data() + 8 * n, columns.begin()));
    // Overwrites the panels, so it has to follow the check that the first Combine left them alone.
    // The calls below fill them again.
    Split::Combine(panels.Data(), panels.Data(), n, n, records.Data());
    EXPECT_TRUE(SameBits(panels.Values(), result.Values()));

    // Five bins are rounded up to eight, and the others keep what they held.
    ReIm split(points);
    Split::TransformColumnsReIm(split.re.Data(), split.im.Data(), panels.Data(), tables.View());
    Split::TransformColumnsReIm(split.re.Data() + 4, split.im.Data() + 4, panels.Data() + 8 * n, tables.View());
    Split::CombineReIm(panels.Data(), split.re.Data(), split.im.Data(), n, 5, records.Data());
    std::vector<float> expected = points;
    // Each of the eight output sections spans n bins, or 2n floats, and only its first 8 bins (16
    // floats) take new values.
    for (size_t first = 0; first < expected.size(); first += 2 * n)
        std::copy_n(result.Data() + first, 16, &expected[first]);
    EXPECT_TRUE(SameBits(split.Points(), expected));
}

TEST(EightWaySplitTest, ComposesAWholeTransform)
{
    // Under Radix4First these orders give 444 and 448, so the columns end once in a radix-4 and
    // once in a radix-8 pass.
    for (const int columnOrder : {6, 7})
    {
        CheckEightWaySplit<Direction::Forward>(columnOrder);
        CheckEightWaySplit<Direction::Inverse>(columnOrder);
    }
}

} // namespace
