/*
 * Fills a vector with the chosen window shape and keeps its sum and its sum of squares for later
 * scaling. Create() starts from all ones, lets ComputeValues() overwrite them, then adjusts the
 * first half if asked, and takes both sums last so that they describe the final values. Apply()
 * only reads the result, so Create() must come first.
 */
#include "dsp/spectrum/YSignalWindow.h"

#include "core/object/YException.h"
#include "dsp/primitives/FloatArrays.h"
#include "dsp/primitives/SimdRoutines.h"
#include "dsp/primitives/Vector.h"
#include "dsp/primitives/fft/AnalysisWindows.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
using std::numbers::pi;

constexpr double kGaussWidth = 0.4; ///< standard deviation as a share of half the window

/// Sets each value to shape(position), the position running from 0 to 1. A single value stays as it is.
template <typename Shape>
void Sample(std::span<float> values, Shape shape)
{
    // The position of a single value would be 0 / 0.
    if (values.size() < 2)
        return;
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<float>(shape(static_cast<double>(i) / static_cast<double>(values.size() - 1)));
}

double Hamming(double position)
{
    return 0.53836 - 0.46164 * std::cos(2.0 * pi * position);
}

double Cosine(double position)
{
    return std::sin(pi * position);
}

double Lanczos(double position)
{
    const double x = 2.0 * position - 1.0;
    // An odd length puts a sample exactly in the middle, where the quotient would be 0 / 0; its
    // limit is 1.
    return x == 0.0 ? 1.0 : std::sin(x) / x;
}

double Gauss(double position)
{
    // The ends lie 1 / 0.4 = 2.5 deviations out, so the window starts and stops at about 0.044,
    // not at 0.
    const double deviations = (2.0 * position - 1.0) / kGaussWidth;
    return std::exp(-0.5 * deviations * deviations);
}

void ComputeKaiser(std::span<float> values, double attenuation)
{
    // An attenuation of 170 dB gives beta = 0.1102 * 161.3, about 17.8. Below 20 dB beta is 0, and
    // the window is flat because BesselI0(0) is 1.
    const double beta = attenuation >= 20.0 ? 0.1102 * (attenuation - 8.7) : 0.0;
    const double peak = BesselI0(beta);
    const double centre = 0.5 * static_cast<double>(values.size());
    for (size_t i = 0; i < values.size(); ++i)
    {
        // Runs from -1 up to just below 1: for 8 values the centre is 4 and the last distance
        // 0.75. The root below thus never gets a negative argument.
        const double distance = (static_cast<double>(i) - centre) / centre;
        values[i] = static_cast<float>(BesselI0(beta * std::sqrt(1.0 - distance * distance)) / peak);
    }
}
} // namespace

double BesselI0(double x) noexcept
{
    constexpr int kMaxTerms = 25;
    constexpr double kPrecision = 1e-8;

    double sum = 1.0;
    double root = 1.0;
    for (int k = 1; k <= kMaxTerms; ++k)
    {
        // The root is (x / 2)^k / k!, and its square is the k-th term of the series. For x = 2 the
        // terms after the first are 1, 1/4 and 1/36.
        root = root * x / (2 * k);
        sum += root * root;
        if (root * root < sum * kPrecision)
            break;
    }
    return sum;
}

void YSignalWindow::Create(int length, YSignalWindowType type, bool complementaryHalves)
{
    type_ = type;
    // A negative length gives an empty window.
    values_.assign(std::max(length, 0), 1.0f);
    ComputeValues();

    if (complementaryHalves)
    {
        const size_t half = values_.size() / 2;
        // Only the second half is read, so the order does not matter. With 4 values, value 0
        // becomes 1 minus value 2, and value 1 becomes 1 minus value 3.
        for (size_t i = 0; i < half; ++i)
            values_[i] = 1.0f - values_[half + i];
    }
    SimdSum(values_.data(), GetLength(), &sum_);
    VecDotProductF32(values_.data(), values_.data(), GetLength(), &energy_);
}

void YSignalWindow::Apply(std::span<const float> input, std::span<float> output) const noexcept
{
    MultiplyVectorsF32(output.data(), input.data(), values_.data(), GetLength());
}

void YSignalWindow::ComputeValues()
{
    switch (type_)
    {
    // The ones from Create() already are this window.
    case YSignalWindowType::Rectangular:
        break;
    case YSignalWindowType::Hamming:
        Sample(values_, Hamming);
        break;
    case YSignalWindowType::Hann:
        VecWinHannF32(values_.data(), GetLength());
        break;
    case YSignalWindowType::Blackman:
        VecWinBlackmanF32(values_.data(), GetLength());
        break;
    case YSignalWindowType::Cosine:
        Sample(values_, Cosine);
        break;
    case YSignalWindowType::Lanczos:
        Sample(values_, Lanczos);
        break;
    case YSignalWindowType::Bartlett:
        VecWinBartlettF32(values_.data(), GetLength());
        break;
    case YSignalWindowType::Gauss:
        Sample(values_, Gauss);
        break;
    case YSignalWindowType::Kaiser:
        ComputeKaiser(values_, attenuation);
        break;
    default:
        throw YException("Unknown signal window type.");
    }
}
