/*
 * Runs the float array and ramp routines on small inputs and compares them with plain scalar
 * arithmetic or results worked out by hand. Where length and alignment matter, ForEachShape
 * supplies both and the data sits in a GuardedArray. The other cases pin down single rules, such
 * as bounds in the wrong order or counts below one.
 */
#include "dsp/primitives/FloatArrays.h"

#include "dsp/primitives/Ramps.h"
#include "dsp/primitives/SimdRoutines.h"
#include "vector/VectorTesting.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

TEST(FloatArraysTest, ScalesAndMixesEveryElement)
{
    ForEachShape([](int len, std::size_t offset) {
        const Floats a = RandomValues(len, 1);
        const Floats b = RandomValues(len, 2);
        GuardedArray<float> array(len, offset);
        float* const d = array.Data();
        ScaleCopy(d, a.data(), len, 0.3f);
        AddScaled(d, b.data(), len, 0.7f);
        // From here on the destination is also a source, so each routine must read an element
        // before it overwrites it.
        SimdMul(d, d, a.data(), len);
        SimdScale(d, len, 3.0f);
        MixTwoScaled(d, d, 0.9f, b.data(), 0.2f, len);
        ClampFloats(d, len, -0.5f, 0.6f);

        Floats expected;
        for (int i = 0; i < len; ++i)
        {
            // The factors stand in the order of the calls above, because the comparison is by bits
            // and another grouping could round differently.
            expected.push_back(std::clamp((a[i] * 0.3f + b[i] * 0.7f) * a[i] * 3.0f * 0.9f + b[i] * 0.2f, -0.5f, 0.6f));
        }
        EXPECT_TRUE(SameBits(array.Values(), expected));
    });
}

TEST(FloatArraysTest, PeakAndSumSeeEveryElement)
{
    ForEachShape([](int len, std::size_t offset) {
        for (int position = 0; position < len; ++position)
        {
            Floats values(len, 1.0f);
            // The other len - 1 ones and this -5 add up to len - 6, and the peak of 5 shows only
            // if the sign is dropped.
            values[position] = -5.0f;
            GuardedArray<float> array(values, offset);
            float sum = 0.0f;
            SimdSum(array.Data(), len, &sum);
            EXPECT_EQ(sum, len - 6);
            EXPECT_EQ(MaxAbs(array.Data(), len), 5.0f);
        }
    });
}

TEST(FloatArraysTest, SumsShortArraysInLanes)
{
    // A running sum would lose the ones beside the large value.
    alignas(16) const float values[] = {1e8f, 1.0f, 1.0f, 1.0f, -1e8f, 1.0f, 1.0f, 1.0f};
    float sum = 0.0f;
    // Four lanes give 1e8 - 1e8 = 0 and three times 1 + 1 = 2, together 6; one running sum would
    // end at 3.
    SimdSum(values, 8, &sum);
    EXPECT_EQ(sum, 6.0f);
}

TEST(FloatArraysTest, CountsBelowOneDoNothing)
{
    GuardedArray<float> untouched(0);
    float* const p = untouched.Data();
    for (const int n : {0, -1})
    {
        EXPECT_EQ(MaxAbs(p, n), 0.0f);
        ScaleCopy(p, p, n, 2.0f);
        AddScaled(p, p, n, 2.0f);
        MixTwoScaled(p, p, 2.0f, p, 2.0f, n);
        ClampFloats(p, n, 0.0f, 1.0f);
        StereoMatrixPan(p, p, p, p, n, 2.0f, 0.0f);
        StereoMatrixPanAdd(p, p, p, p, n, 2.0f, 0.0f);
        RampCubic({1, 1, 1, 1}, p, 0.0, 1.0, n);
    }
}

TEST(FloatArraysTest, ClampingLetsTheLowBoundWin)
{
    Floats values{1.5f, -0.25f, 0.3f, kNan};
    ClampFloats(values.data(), 4, 0.0f, 1.0f);
    EXPECT_THAT(values, ElementsAre(1.0f, 0.0f, 0.3f, 0.0f));
    // With the low bound above the high one, every value ends at the low bound, 0.6.
    ClampFloats(values.data(), 4, 0.6f, 0.2f);
    EXPECT_THAT(values, testing::Each(0.6f));
}

TEST(FloatArraysTest, ConvertsAndScales)
{
    const std::int32_t samples[] = {-8, 3};
    Floats values(2);
    IntToFloatScaled(values.data(), samples, 2, 0.25f);
    EXPECT_THAT(values, ElementsAre(-2.0f, 0.75f));
}

TEST(FloatArraysTest, PansInPlaceAndAdds)
{
    ForEachShape([](int frames, std::size_t offset) {
        GuardedArray<float> left(Floats(frames, 1.0f), offset);
        GuardedArray<float> right(Floats(frames, 8.0f), 4);
        // Gain 2 and pan -0.25 move a quarter of the right channel over: left 1 * 2 + 8 * 2 * 0.25
        // = 6, right 8 * 2 * 0.75 = 12.
        StereoMatrixPan(left.Data(), right.Data(), left.Data(), right.Data(), frames, 2.0f, -0.25f);
        EXPECT_EQ(left.Values(), Floats(frames, 6.0f));
        EXPECT_EQ(right.Values(), Floats(frames, 12.0f));
        StereoMatrixPanAdd(left.Data(), right.Data(), left.Data(), right.Data(), frames, 2.0f, 0.25f);
        EXPECT_EQ(left.Values(), Floats(frames, 6.0f + 9.0f));
        EXPECT_EQ(right.Values(), Floats(frames, 12.0f + 27.0f));
    });
}

TEST(RampsTest, SamplesPolynomialsAlongTheRamp)
{
    std::vector<double> out(3);
    // Coefficients start at the highest power, so x = -1, 0.5 and 2 in x * x + 2x + 3 give 2, 4.25
    // and 11.
    RampQuadratic({1, 2, 3}, out.data(), -1.0, 1.5, 3);
    EXPECT_THAT(out, ElementsAre(2.0, 4.25, 11.0));
    RampCubic({1, 2, 3, 4}, out.data(), 0.0, 1.0, 3);
    EXPECT_THAT(out, ElementsAre(4.0, 10.0, 26.0));

    Floats floats(3);
    RampQuartic({1, 2, 3, 4, 5}, floats.data(), 0.0, 1.0, 3);
    EXPECT_THAT(floats, ElementsAre(5.0f, 15.0f, 57.0f));

    // y = sqrt(max(0, 5x - 1)) * 2 + 1 is 1, 5 and 7.
    RampSqrtQuadratic({1, 0, 3}, {1, -1, 5, 2}, floats.data(), 0.0, 1.0, 3);
    // The outer polynomial y * y + 3 turns 1, 5 and 7 into 4, 28 and 52.
    EXPECT_THAT(floats, ElementsAre(4.0f, 28.0f, 52.0f));
}
