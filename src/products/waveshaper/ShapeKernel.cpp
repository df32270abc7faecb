/*
 * Shapes a block sample by sample through the drawn curve, with the scale and the symmetry fixed
 * as template arguments so that the loop never chooses between them. Run() applies the input gain
 * and mixes, and Shape() takes each sample to a curve position and back through a Scale's
 * ToCurve() and FromCurve(). GetShapeKernel() picks the instantiation from a table.
 */
#include "products/waveshaper/ShapeKernel.h"

#include "dsp/signal/envelope/YEnvelopeComputer.h"

#include <cmath>

namespace
{
struct LinearScale
{
    static double ToCurve(double magnitude) { return magnitude; }
    static double FromCurve(double value) { return value; }
};

struct SquaredScale
{
    static double ToCurve(double magnitude) { return std::sqrt(magnitude); }
    static double FromCurve(double value) { return value * value; }
};

struct CubicScale
{
    static double ToCurve(double magnitude) { return std::cbrt(magnitude); }
    static double FromCurve(double value) { return value * value * value; }
};

struct LogarithmicScale
{
    // A drawn curve can swing far below its range, and an overdriven input beyond that of exp2().
    static constexpr double kLargestExponent = 1000.0;
    // At a value of -1 or below the logarithm would be infinite or undefined; this floor holds it
    // at about -49.8.
    static constexpr double kSmallestArgument = 1e-15;

    static double ToCurve(double magnitude) { return std::exp2(std::min(magnitude, kLargestExponent)) - 1.0; }
    static double FromCurve(double value) { return std::log2(std::max(1.0 + value, kSmallestArgument)); }
};

/// Extends a function of magnitudes to an odd one.
template <typename Function>
double Mirrored(Function function, double x)
{
    return x >= 0.0 ? function(x) : -function(-x);
}

// Squared and asymmetric, x = -0.25 becomes -0.5 on the curve's scale and position 0.25; a curve
// value of 0.25 there goes back through -0.5 to -0.25, so a straight curve changes nothing.
template <typename Scale, bool kAsymmetric>
double Shape(YEnvelopeComputer& curve, double x)
{
    if constexpr (kAsymmetric)
        return Mirrored(Scale::FromCurve, 2.0 * curve.GetValue((Mirrored(Scale::ToCurve, x) + 1.0) * 0.5) - 1.0);
    else
        return Mirrored([&](double magnitude) { return Scale::FromCurve(curve.GetValue(Scale::ToCurve(magnitude))); },
                        x);
}

template <typename Scale, bool kAsymmetric>
void Run(YEnvelopeComputer& curve, const ShapingRamps& ramps, std::span<const float> input, float* output)
{
    double inputGain = ramps.inputGain.start;
    double mix = ramps.mix.start;
    for (const float sample : input)
    {
        // The loop holds a copy of the sample, so the output may be the input's own memory.
        const double dry = sample * inputGain;
        *output++ = static_cast<float>((1.0 - mix) * dry + mix * Shape<Scale, kAsymmetric>(curve, dry));
        inputGain *= ramps.inputGain.factor;
        mix += ramps.mix.step;
    }
}

// In the order of ShapingMode, whose number is the index.
template <bool kAsymmetric>
constexpr std::array<ShapeKernel, 4> kKernels{Run<LinearScale, kAsymmetric>, Run<SquaredScale, kAsymmetric>,
                                              Run<CubicScale, kAsymmetric>, Run<LogarithmicScale, kAsymmetric>};
} // namespace

GainGlide GainGlide::FromRamp(const YBlockRamp& ramp, int frames) noexcept
{
    if (!ramp.moving || frames < 1)
        return {.start = ramp.start};
    // From 1 to 0.25 over 2 frames the factor is 0.5: the samples get 1 and 0.5, and 0.25 is
    // reached just after the last.
    return {.start = ramp.start, .factor = std::pow(ramp.At(frames) / ramp.start, 1.0 / frames)};
}

void GainGlide::Apply(std::span<float> samples) const noexcept
{
    if (start == 1.0 && factor == 1.0)
        return;
    // Kept in double, since the rounding of each product carries on into the next.
    double gain = start;
    for (float& sample : samples)
    {
        sample = static_cast<float>(sample * gain);
        gain *= factor;
    }
}

ShapeKernel GetShapeKernel(ShapingMode mode, bool asymmetric) noexcept
{
    return (asymmetric ? kKernels<true> : kKernels<false>)[static_cast<int>(mode)];
}
