#include "dsp/levels/YSaturationCurve.h"

#include <array>
#include <numbers>

namespace
{
using std::numbers::pi;

struct Shape
{
    double (*function)(double);
    double end;   ///< the argument that an input of 1 reaches
    double slope; ///< of the function at 0
};

/// In the order of YSaturationCurve::Kind. The first four end at their maximum.
constexpr std::array<Shape, 7> kShapes{{
    {[](double v) { return std::sin(v); }, pi / 2.0, 1.0},
    {[](double v) { return v - 0.15 * v * v - 0.15 * v * v * v; }, 1.1941918983186133, 1.0},
    {[](double v) { return 1.0 - (v - 1.0) * (v - 1.0); }, 1.0, 2.0},
    {[](double v) { return v / (v * v + 1.0); }, 1.0, 1.0},
    {[](double v) { return std::tanh(v); }, pi, 1.0},
    {[](double v) { return v * (v * v + 27.0) / (9.0 * v * v + 27.0); }, 3.0, 1.0},
    {[](double v) { return std::atan(v); }, 2.0 * pi, 1.0},
}};

constexpr Shape kStraight{[](double v) { return v; }, 1.0, 1.0};
} // namespace

void YSaturationCurve::Setup(Kind kind, double threshold) noexcept
{
    const auto index = static_cast<size_t>(kind);
    const Shape& shape = index < kShapes.size() ? kShapes[index] : kStraight;
    const double headroom = 1.0 - threshold;

    // The two scales fit the shape into the headroom and let it leave the straight part without a kink.
    threshold_ = threshold;
    shape_ = shape.function;
    innerScale_ = headroom == 0.0 ? shape.end : shape.end / headroom;
    outerScale_ = headroom / (shape.end * shape.slope);
    gain_ = 1.0 / (Bend(headroom) + threshold);
}
