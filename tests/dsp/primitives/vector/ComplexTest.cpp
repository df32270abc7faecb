/*
 * Checks complex products, magnitudes and phases on interleaved pairs of real and imaginary parts.
 * Products must match the scalar formula bit for bit; magnitudes and phases are measured against
 * double precision, with wider limits above level 0. Apply runs a magnitude or phase entry on
 * guarded arrays, and the special-value tests place a case at several positions so that block and
 * single-element paths give the same answer.
 */
#include "VectorTesting.h"
#include "core/cpu/FloatingPointControl.h"
#include "dsp/primitives/Vector.h"

#include <cmath>
#include <numbers>

namespace
{
using ComplexTest = EveryLevelTest;
INSTANTIATE_AT_EVERY_LEVEL(ComplexTest);

constexpr float kPi = std::numbers::pi_v<float>;

void ExpectProductsInPlace(int len, std::size_t offset)
{
    const Floats a = RandomValues(2 * len, 1);
    const Floats b = RandomValues(2 * len, 2);
    Floats expected;
    for (int i = 0; i < 2 * len; i += 2)
    {
        // Products are compared by bits, so the expectation uses two products and one sum for each
        // part, computed from copies that the in-place call cannot touch.
        expected.push_back(a[i] * b[i] - a[i + 1] * b[i + 1]);
        expected.push_back(a[i] * b[i + 1] + a[i + 1] * b[i]);
    }
    GuardedArray<float> spectrum(a, offset);
    GuardedArray<float> filter(b, offset * 3 % 32);
    EXPECT_EQ(VecMulC32(spectrum.Data(), filter.Data(), spectrum.Data(), len), kPrimOk);
    EXPECT_TRUE(SameBits(spectrum.Values(), expected));
}

TEST_P(ComplexTest, MultipliesExactly)
{
    ForEachShape(ExpectProductsInPlace);
    ExpectProductsInPlace(50'000, 8);
}

// Takes VecMagnitudeC32 as well, which has the same signature. The result holds one value per
// pair.
Floats Apply(decltype(&VecPhaseC32) entry, const Floats& pairs, std::size_t offset = 0)
{
    GuardedArray<float> src(pairs, offset * 3 % 32);
    GuardedArray<float> dst(pairs.size() / 2, offset);
    EXPECT_EQ(entry(src.Data(), dst.Data(), dst.Length()), kPrimOk);
    return dst.Values();
}

TEST_P(ComplexTest, MagnitudesAndPhasesKeepTheirErrorBounds)
{
    const auto check = [](int len, std::size_t offset) {
        Floats pairs = RandomValues(2 * len, len);
        for (int i = 0; i < 2 * len; ++i)
        {
            // Spreads the pairs over exponents from -30 to 36, where squares neither overflow nor
            // vanish. The last term differs between the two halves of a pair, so their ratio
            // varies too.
            pairs[i] = std::ldexp(pairs[i], i / 2 % 61 - 30 + i % 7);
        }
        const Floats magnitudes = Apply(VecMagnitudeC32, pairs, offset);
        const Floats phases = Apply(VecPhaseC32, pairs, offset);
        for (int i = 0; i < len; ++i)
        {
            const double re = pairs[2 * i];
            const double im = pairs[2 * i + 1];
            // The magnitude limit is relative and the phase limit absolute. At level 0, 6e-8 is
            // just above 2^-24, the rounding of a single float.
            ASSERT_NEAR(magnitudes[i] / std::hypot(re, im), 1.0, Level() == 0 ? 6e-8 : 4e-7) << i;
            ASSERT_NEAR(phases[i], std::atan2(im, re), Level() == 0 ? 1.2e-7 : 1e-6) << i;
        }
    };
    ForEachShape(check);
    check(20'000, 0);
}

TEST_P(ComplexTest, AZeroSendsItsGroupOfEightToTheExactRoot)
{
    Floats pairs = RandomValues(2 * 13);
    // Zeroes value 3, in the first group of eight, and value 11, among the five left after it.
    pairs[6] = pairs[7] = pairs[22] = pairs[23] = -0.0f;
    Floats expected;
    for (std::size_t i = 0; i < pairs.size(); i += 2)
    {
        // Computed wholly in single precision, whereas level 0 takes the root in double and rounds
        // once at the end.
        const float single = std::sqrt(pairs[i] * pairs[i] + pairs[i + 1] * pairs[i + 1]);
        expected.push_back(Level() == 0 ? static_cast<float>(std::hypot<double, double>(pairs[i], pairs[i + 1]))
                                        : single);
    }
    EXPECT_TRUE(SameBits(Apply(VecMagnitudeC32, pairs), expected));
}

TEST_P(ComplexTest, MagnitudesAtTheEndsOfTheRangeAreTheSameInHeadBlockAndTail)
{
    const bool reference = Level() == 0;
    // Outside level 0 the squares are formed in single precision: 2^70 squared is 2^140 and
    // overflows to infinity, and 1e-24 squared is 1e-48 and vanishes.
    const std::pair<float, float> cases[] = {
        {kInf, kInf}, {0x1p70f, reference ? 0x1p70f : kInf}, {1e-24f, reference ? 1e-24f : 0.0f}, {kNan, kNan}};
    for (const auto& [re, magnitude] : cases)
    {
        for (int position = 0; position < 13; ++position)
        {
            Floats pairs(2 * 13, 1.0f);
            pairs[2 * position] = re;
            pairs[2 * position + 1] = 0.0f;
            EXPECT_TRUE(SameBits(Floats{Apply(VecMagnitudeC32, pairs, 4)[position]}, {magnitude})) << position;
        }
    }
}

TEST_P(ComplexTest, PhasesOfSpecialValues)
{
    const struct
    {
        float re;
        float im;
        float atReference;
        // Cases that give only three numbers expect the same phase at all levels.
        float elsewhere = atReference;
    } cases[] = {
        {-1, 0.0f, kPi},          {-1, -0.0f, -kPi},          {1, -0.0f, -0.0f},          {0.0f, 0.0f, 0.0f},
        {-0.0f, 0.0f, kPi, 0.0f}, {0.0f, -0.0f, -0.0f, 0.0f}, {-0.0f, -0.0f, -kPi, 0.0f}, {-0.0f, 5, kPi / 2},
        {0.0f, -kInf, -kPi / 2},  {3, kInf, kPi / 2},         {-kInf, -2, -kPi},          {-kInf, -kInf, -2.3561945f},
        {kInf, -2, -0.0f, 0.0f},  {kInf, -kInf, -kPi / 4},    {1e-30f, -1e30f, -kPi / 2}, {1e-40f, 1e-40f, kPi / 4},
    };
    for (const auto& c : cases)
    {
        // The case stands second among the first four and again as the fifth and last, so it meets
        // both a pack and the rest.
        const Floats phases = Apply(VecPhaseC32, {1, 1, c.re, c.im, 0, 2, -1, 1, c.re, c.im});
        EXPECT_TRUE(SameBits(Floats{phases[1], phases[4]}, Floats(2, Level() == 0 ? c.atReference : c.elsewhere)))
            << c.re << ", " << c.im;
        // An ordinary neighbour of the special case must keep its own phase.
        EXPECT_NEAR(phases[3], 0.75f * kPi, 1e-6);
    }
    // The sum of the two parts, 4e38, would exceed the largest float, so the kernel must not
    // depend on it.
    EXPECT_NEAR(Apply(VecPhaseC32, {2e38f, 2e38f})[0], kPi / 4, 1e-6);
}

TEST_P(ComplexTest, ThePhaseKernelPassesNansOnAndClearsTheirFlags)
{
    const Floats phases = Apply(VecPhaseC32, {-kSignallingNan, kNan, 0.0f, -kNan, kInf, kSignallingNan});
    // Read right after the call, before other floating-point work can raise flags. The mask
    // selects the invalid and underflow bits.
    const std::uint32_t invalidAndUnderflow = GetSseControl() & 0x11;
    EXPECT_TRUE(std::ranges::all_of(phases, [](float phase) { return std::isnan(phase); }));
    if (Level() > 0)
    {
        // The sign is cleared but the signalling kind is kept, and of two NaNs the real part's is
        // passed on.
        EXPECT_TRUE(SameBits(phases, {kSignallingNan, kNan, kSignallingNan}));
        EXPECT_EQ(invalidAndUnderflow, 0u);
    }
}
} // namespace
