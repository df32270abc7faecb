/*
 * Supplies the tests with repeatable noise, slow but independent reference transforms, an error
 * measure and short wrappers around the transform under test. Transform does the work in double
 * precision, and the two reference functions adapt it to complex points and to packed real
 * spectra. Nothing here divides by the length, so callers pass the expected factor to
 * RelativeError.
 */
#include "FourierReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

using prim::fft::Direction;

namespace
{

/// Radix 2 with automatic sorting: it shares neither tables nor a bit reversal with the code under test.
/// The points are interleaved.
std::vector<double> Transform(std::vector<double> points, Direction direction)
{
    const size_t half = points.size() / 2;
    const double halfTurn = direction == Direction::Forward ? -std::numbers::pi : std::numbers::pi;
    std::vector<double> next(points.size());
    // Each pass joins transforms of `done` points into ones twice as long, while the stride,
    // counted in doubles, halves. Four points take two passes, with strides 4 and 2; a single
    // point takes none and is returned unchanged. The number of points must be a power of two.
    for (size_t done = 1, stride = half; stride >= 2; done *= 2, stride /= 2)
    {
        const double* const from = points.data();
        double* const to = next.data();
        for (size_t k = 0; k < done; ++k)
        {
            const double angle = halfTurn * static_cast<double>(k) / static_cast<double>(done);
            const double cosine = std::cos(angle);
            const double sine = std::sin(angle);
            for (size_t i = k * stride; i < (k + 1) * stride; i += 2)
            {
                // The inputs lie next to each other, one stride apart, but the outputs go half an
                // array apart. This sorts the result along the way and is why a pass cannot run in
                // place.
                const double* const even = from + i + k * stride;
                const double* const odd = even + stride;
                const double re = odd[0] * cosine - odd[1] * sine;
                const double im = odd[1] * cosine + odd[0] * sine;
                to[i] = even[0] + re;
                to[i + 1] = even[1] + im;
                to[i + half] = even[0] - re;
                to[i + half + 1] = even[1] - im;
            }
        }
        points.swap(next);
    }
    return points;
}

} // namespace

std::vector<float> Noise(size_t count)
{
    // A new generator with the default seed on every call, so equal counts give equal noise and a
    // shorter run is the start of a longer one. Values lie between -1 and 1.
    std::mt19937 random;
    std::vector<float> noise(count);
    for (float& sample : noise)
        sample = static_cast<float>(static_cast<int32_t>(random())) * 0x1p-31f;
    return noise;
}

// Reverses the lowest bits and drops the others: 3 in four bits, 0011, becomes 1100, which is 12.
// With no bits the result is 0.
size_t ReverseBits(size_t value, int bits)
{
    size_t reversed = 0;
    for (int bit = 0; bit < bits; ++bit)
        reversed = reversed << 1 | (value >> bit & 1);
    return reversed;
}

std::vector<double> ReferenceComplexTransform(const std::vector<float>& points, Direction direction)
{
    return Transform({points.begin(), points.end()}, direction);
}

std::vector<double> ReferenceSpectrum(const std::vector<float>& samples)
{
    std::vector<double> bins(2 * samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        bins[2 * i] = samples[i];
    bins = Transform(std::move(bins), Direction::Forward);
    // The first bin of a real signal has no imaginary part, so its slot takes the real part of the
    // middle bin, found at index 8 for 8 samples. The bins above the middle are conjugates of
    // those below and are left out.
    bins[1] = bins[samples.size()];
    return {bins.data(), bins.data() + samples.size()};
}

// Root of the error energy over the expected energy, so one large error weighs more than many tiny
// ones. The expected values must not all be zero, as the division would then have no meaningful
// result.
double RelativeError(const std::vector<float>& actual, const std::vector<double>& expected, double factor)
{
    EXPECT_EQ(actual.size(), expected.size());
    double errorEnergy = 0;
    double energy = 0;
    for (size_t i = 0; i < actual.size(); ++i)
    {
        const double wanted = factor * expected[i];
        errorEnergy += (actual[i] - wanted) * (actual[i] - wanted);
        energy += wanted * wanted;
    }
    return std::sqrt(errorEnergy / energy);
}

std::vector<float> BlockedToInterleaved(const std::vector<float>& blocked)
{
    std::vector<float> interleaved(blocked.size());
    // Turns groups of four real parts and four imaginary parts into pairs. Index 5, the second
    // imaginary part, goes to 0 + 2 + 1 = 3. The length must be a multiple of eight.
    for (size_t i = 0; i < blocked.size(); ++i)
        interleaved[i / 8 * 8 + i % 4 * 2 + i / 4 % 2] = blocked[i];
    return interleaved;
}

std::vector<float> Conjugated(std::vector<float> points)
{
    for (size_t i = 1; i < points.size(); i += 2)
        points[i] = -points[i];
    return points;
}

SpecPointer MakeSpec(int order, FFTScaling scaling)
{
    FFTSpecRealF32* spec = nullptr;
    EXPECT_EQ(FFTInitRealF32(&spec, order, scaling, 1), kPrimOk);
    // The pointer takes over the record, so tests need not release it themselves.
    return SpecPointer(spec);
}

std::vector<float> Forward(const SpecPointer& spec, std::vector<float> samples)
{
    // Transforms its own copy of the samples in place, so the caller's vector is unchanged; the
    // null work buffer leaves allocation to the transform.
    EXPECT_EQ(FFTForwardRealF32(samples.data(), spec.get(), nullptr), kPrimOk);
    return samples;
}

std::vector<float> Inverse(const SpecPointer& spec, std::vector<float> spectrum)
{
    EXPECT_EQ(FFTInverseRealF32(spectrum.data(), spec.get(), nullptr), kPrimOk);
    return spectrum;
}
