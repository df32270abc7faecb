#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

/// An odd-symmetric curve that is straight up to a threshold, bends above it, reaches 1 at 1 and stays there.
/// A new curve is a hard clip.
class YSaturationCurve
{
public:
    /// Any other value does not bend.
    enum class Kind : int32_t
    {
        Sine,
        Cubic,
        Parabola,
        Rational,
        HyperbolicTangent,
        TangentApproximation,
        Arctangent
    };

    /// The threshold is a linear level from 0 to 1.
    void Setup(Kind kind, double threshold) noexcept;

    double Evaluate(double x) const noexcept
    {
        const double level = std::abs(x);
        double result = 1.0;
        if (level < threshold_)
            result = level * gain_;
        else if (level < 1.0)
            result = (Bend(level - threshold_) + threshold_) * gain_;
        return x < 0.0 ? -result : result;
    }

    /// Evaluate() with even harmonics: the curve is odd, so the square of what it changes, times `evenShare`, adds
    /// them. Beyond full scale nothing is added, since what the curve takes away there grows without end and its square
    /// would raise a loud sample by its square: the result stays within what a full-scale input gives.
    double EvaluateWithEvenHarmonics(double x, double evenShare) const noexcept
    {
        const double bent = Evaluate(x);
        const double change = bent - std::clamp(x, -1.0, 1.0);
        return change * change * evenShare + bent;
    }

    friend bool operator==(const YSaturationCurve&, const YSaturationCurve&) = default;

private:
    double Bend(double excess) const noexcept { return shape_(innerScale_ * excess) * outerScale_; }

    double threshold_ = 1.0;
    double gain_ = 1.0;
    double innerScale_ = 1.0;
    double outerScale_ = 1.0;
    double (*shape_)(double) = [](double v) { return v; };
};
