#include "FourierReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>

using prim::fft::Direction;

namespace
{

using Bins = std::vector<std::complex<double>>;

/// Radix 2 with automatic sorting: it shares neither tables nor a bit reversal with the code under test.
Bins Transform(Bins from, Direction direction)
{
    const size_t half = from.size() / 2;
    const double halfTurn = direction == Direction::Forward ? -std::numbers::pi : std::numbers::pi;
    Bins to(from.size());
    for (size_t done = 1, stride = half; stride >= 1; done *= 2, stride /= 2)
    {
        for (size_t k = 0; k < done; ++k)
        {
            const auto twiddle = std::polar(1.0, halfTurn * static_cast<double>(k) / static_cast<double>(done));
            for (size_t j = 0; j < stride; ++j)
            {
                const auto even = from[2 * k * stride + j];
                const auto odd = from[(2 * k + 1) * stride + j] * twiddle;
                to[k * stride + j] = even + odd;
                to[k * stride + j + half] = even - odd;
            }
        }
        from.swap(to);
    }
    return from;
}

std::vector<double> Flatten(const Bins& bins, size_t count)
{
    const auto* const parts = reinterpret_cast<const double*>(bins.data());
    return {parts, parts + count};
}

} // namespace

std::vector<float> Noise(size_t count)
{
    std::mt19937 random;
    std::vector<float> noise(count);
    for (float& sample : noise)
        sample = static_cast<float>(static_cast<int32_t>(random())) * 0x1p-31f;
    return noise;
}

size_t ReverseBits(size_t value, int bits)
{
    size_t reversed = 0;
    for (int bit = 0; bit < bits; ++bit)
        reversed = reversed << 1 | (value >> bit & 1);
    return reversed;
}

std::vector<double> ReferenceComplexTransform(const std::vector<float>& points, Direction direction)
{
    Bins bins(points.size() / 2);
    for (size_t i = 0; i < bins.size(); ++i)
        bins[i] = {points[2 * i], points[2 * i + 1]};
    return Flatten(Transform(std::move(bins), direction), points.size());
}

std::vector<double> ReferenceSpectrum(const std::vector<float>& samples)
{
    const Bins bins = Transform(Bins(samples.begin(), samples.end()), Direction::Forward);
    std::vector<double> packed = Flatten(bins, samples.size());
    if (packed.size() > 1)
        packed[1] = bins[bins.size() / 2].real();
    return packed;
}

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
    return SpecPointer(spec);
}

std::vector<float> Forward(const SpecPointer& spec, std::vector<float> samples)
{
    EXPECT_EQ(FFTForwardRealF32(samples.data(), spec.get(), nullptr), kPrimOk);
    return samples;
}

std::vector<float> Inverse(const SpecPointer& spec, std::vector<float> spectrum)
{
    EXPECT_EQ(FFTInverseRealF32(spectrum.data(), spec.get(), nullptr), kPrimOk);
    return spectrum;
}
