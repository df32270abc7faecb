/*
 * Tests the small fixed-size transforms, scalar and packed, against a double-precision reference.
 * Apply runs a codelet out of place and in place and insists on equal bits, and ExpectComputes
 * builds on it to check the unscaled form, the scaled form and a factor of one. The last two tests
 * fix the point at which the packed forward codelets multiply by the factor, since that decides
 * how their results round.
 */
#include "dsp/primitives/fft/stages/Codelets.h"

#include "FourierReference.h"
#include "support/dsp/primitives/GuardedArray.h"

using namespace prim::fft;

namespace
{

// Not a power of two, so multiplying by it rounds, and scaling early or late can give different
// bits.
constexpr float kFactor = 0.3f;

/// Runs a codelet into another array and in place, misaligned, which must come to the same.
std::vector<float> Apply(const Codelet& codelet, const std::vector<float>& input, const float* factor = nullptr)
{
    const auto run = [&](const float* src, float* dst) {
        factor != nullptr ? codelet.scaled(src, dst, *factor) : codelet.unscaled(src, dst);
    };
    std::vector<float> output(input.size());
    run(input.data(), output.data());
    GuardedArray<float> inPlace(input, 4);
    run(inPlace.Data(), inPlace.Data());
    EXPECT_TRUE(SameBits(inPlace.Values(), output));
    return output;
}

// The gain is what the codelet itself multiplies the expected values by; the scaled form brings in
// kFactor on top. A factor of one must not change a single bit.
void ExpectComputes(const Codelet& codelet, const std::vector<float>& input, const std::vector<double>& expected,
                    double gain = 1)
{
    constexpr float kOne = 1;
    EXPECT_LT(RelativeError(Apply(codelet, input), expected, gain), kTransformTolerance);
    EXPECT_LT(RelativeError(Apply(codelet, input, &kFactor), expected, gain * kFactor), kTransformTolerance);
    EXPECT_TRUE(SameBits(Apply(codelet, input, &kOne), Apply(codelet, input)));
}

TEST(CodeletsTest, MatchTheReference)
{
    for (const auto& [forward, inverse] : {std::pair{&kForwardScalarCodelets, &kInverseScalarCodelets},
                                           std::pair{&kForwardPackedCodelets, &kInversePackedCodelets}})
    {
        for (int order = 0; order <= kLastCodeletOrder; ++order)
        {
            SCOPED_TRACE(order);
            const std::vector<float> samples = Noise(size_t{1} << order);
            const std::vector<double> spectrum = ReferenceSpectrum(samples);
            ExpectComputes(forward->real[order], samples, spectrum);
            // The inverse does not divide by the length, so it returns the samples times 2^order,
            // for example 8 times at order 3.
            ExpectComputes(inverse->real[order], {spectrum.begin(), spectrum.end()}, {samples.begin(), samples.end()},
                           1 << order);

            // A complex point takes two floats, hence twice as many values as for the real
            // codelets.
            const std::vector<float> points = Noise(size_t{2} << order);
            ExpectComputes(forward->complex[order], points, ReferenceComplexTransform(points, Direction::Forward));
            // The reference inverse leaves out the division as well, so no gain is needed here.
            ExpectComputes(inverse->complex[order], points, ReferenceComplexTransform(points, Direction::Inverse));
            // Conjugating before and after a forward transform gives the inverse. The vectors are
            // compared by value, so zeros may differ in sign.
            EXPECT_EQ(Conjugated(Apply(forward->complex[order], Conjugated(points))),
                      Apply(inverse->complex[order], points));
        }
    }
}

TEST(CodeletsTest, PackedComplexOnesScaleLast)
{
    for (int order = 0; order <= kLastCodeletOrder; ++order)
    {
        const std::vector<float> points = Noise(size_t{2} << order);
        std::vector<float> expected = Apply(kForwardPackedCodelets.complex[order], points);
        // Scaling the finished output by hand must give the bits of the scaled codelet, which
        // holds only if the factor comes in after the last addition.
        for (float& part : expected)
            part *= kFactor;
        EXPECT_TRUE(SameBits(Apply(kForwardPackedCodelets.complex[order], points, &kFactor), expected));
    }
}

TEST(CodeletsTest, RealOnesScaleTheirFirstStage)
{
    constexpr float c = 0.70710677f;
    const std::vector<float> noise = Noise(64);
    for (auto first = noise.begin(); first != noise.end(); first += 8)
    {
        const std::vector<float> x(first, first + 8);
        float u[4];
        float a[4];
        for (size_t t = 0; t < 4; ++t)
        {
            // Sums and differences of samples half a length apart take the factor first; all later
            // steps work on scaled values.
            u[t] = (x[t] + x[t + 4]) * kFactor;
            a[t] = (x[t] - x[t + 4]) * kFactor;
        }
        // The order is bin 0, bin 4, then the real and imaginary parts of bins 1, 2 and 3. The
        // brackets fix the order of the additions, and regrouping them could change the last bits.
        EXPECT_TRUE(SameBits(Apply(kForwardPackedCodelets.real[3], x, &kFactor),
                             {(u[0] + u[2]) + (u[1] + u[3]), (u[0] + u[2]) - (u[1] + u[3]), a[0] + c * (a[1] - a[3]),
                              -a[2] - c * (a[1] + a[3]), u[0] - u[2], u[3] - u[1], a[0] - c * (a[1] - a[3]),
                              a[2] - c * (a[1] + a[3])}));
    }
}

} // namespace
