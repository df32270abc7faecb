/*
 * Checks in-place window functions against their formulas evaluated in double precision, at the
 * CPU level the fixture selects. Windowed puts the samples into a guarded array, applies one
 * window and hands back the result, so each test compares whole vectors. Beyond accuracy, the
 * tests pin down which levels agree bit for bit, where a zero is stored rather than multiplied in,
 * and which blocks are refused.
 */
#include "dsp/primitives/fft/AnalysisWindows.h"

#include "FourierReference.h"
#include "support/dsp/primitives/EveryLevelTest.h"
#include "support/dsp/primitives/GuardedArray.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace
{

struct Window
{
    const char* name;
    PrimStatus (*apply)(float*, int32_t) noexcept;
    double (*weight)(double angle);
    double longTolerance; ///< the packed Bartlett window sums its steps in single precision
};

constexpr Window kWindows[] = {
    {"Bartlett", VecWinBartlettF32, [](double t) { return 1 - std::abs(t / std::numbers::pi - 1); }, 1e-4},
    {"Blackman", VecWinBlackmanF32, [](double t) { return 0.42 - 0.5 * std::cos(t) + 0.08 * std::cos(2 * t); }, 3e-7},
    {"Hann", VecWinHannF32, [](double t) { return 0.5 - 0.5 * std::cos(t); }, 3e-7}};

std::vector<float> Windowed(const Window& window, const std::vector<float>& samples)
{
    // The byte offset follows the length, so the lengths vary the alignment too: 4 samples start
    // at offset 0, 5 at offset 4 and 7 at offset 12.
    GuardedArray<float> data(samples, samples.size() % 4 * sizeof(float));
    EXPECT_EQ(window.apply(data.Data(), data.Length()), kPrimOk);
    return data.Values();
}

using AnalysisWindowsTest = EveryLevelTest;
INSTANTIATE_AT_EVERY_LEVEL(AnalysisWindowsTest);

TEST_P(AnalysisWindowsTest, WeighSymmetrically)
{
    for (const Window& window : kWindows)
    {
        for (const size_t len : {3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 17, 22, 4096, 16383})
        {
            SCOPED_TRACE(testing::Message() << window.name << " of " << len);
            const std::vector<float> samples = Noise(len);
            const std::vector<float> result = Windowed(window, samples);
            for (size_t i = 0; i < len; ++i)
            {
                // Dividing by len - 1 puts the last sample at a full turn. Five samples get 0, a
                // quarter, a half, three quarters and a full turn, for which Hann weighs 0, 0.5,
                // 1, 0.5, 0.
                const double angle = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(len - 1);
                ASSERT_NEAR(result[i], samples[i] * window.weight(angle), len > 100 ? window.longTolerance : 3e-7) << i;
            }
            EXPECT_EQ(result.front(), 0.0f);
            EXPECT_EQ(result.back(), 0.0f);
            // An odd length has a middle sample at half a turn, where all three weights are 1, so
            // it must come through unchanged.
            EXPECT_TRUE(len % 2 == 0 || result[len / 2] == samples[len / 2]);

            // Levels above 1 must reproduce the bits of level 1. Level 0 is compared with itself
            // only, so its rounding may differ.
            const ScopedCpuLevel reference(std::min(Level(), 1));
            EXPECT_TRUE(SameBits(result, Windowed(window, samples)));
        }
    }
}

TEST_P(AnalysisWindowsTest, StoreZerosOnlyAtLengthThreeAndInTheScalarBartlett)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    for (const Window& window : kWindows)
    {
        // NaN times zero is NaN, and -1 times zero is negative zero, so plain zeros at both ends
        // can only have been stored.
        EXPECT_TRUE(SameBits(Windowed(window, {kNaN, 2, -1}), {0, 2, 0}));
        const bool storesZero = Level() == 0 && window.apply == VecWinBartlettF32;
        EXPECT_NE(std::isnan(Windowed(window, {kNaN, 1, 1, 1}).front()), storesZero);
    }
}

TEST_P(AnalysisWindowsTest, RefuseNullAndShortBlocks)
{
    for (const Window& window : kWindows)
    {
        std::vector<float> samples{1, 2};
        // The pointer is checked before the length, as a length of 0 would be refused as well.
        EXPECT_EQ(window.apply(nullptr, 0), kPrimNullPointer);
        EXPECT_EQ(window.apply(samples.data(), 2), kPrimBadSize);
        EXPECT_EQ(window.apply(samples.data(), -1), kPrimBadSize);
        EXPECT_EQ(samples, (std::vector<float>{1, 2}));
    }
}

} // namespace
