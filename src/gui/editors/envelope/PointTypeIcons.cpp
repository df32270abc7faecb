/*
 * Draws an icon with a pen that starts at the lower left corner and remembers where its last line
 * ended, so the order of the calls makes the outline. Stairs and Pulses follow fixed vertices in
 * pixels, because their edges are vertical. The other types are sampled as y of x by CurveValue(),
 * one line per pixel column, with y turned over because pixel rows grow downwards.
 */
#include "gui/editors/envelope/PointTypeIcons.h"

#include "core/math/Rounding.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/graphics/kernels/Lines.h"
#include "gui/graphics/kernels/Shapes.h"

#include <cmath>
#include <numbers>
#include <span>

namespace
{

using Type = YEnvelopePointType;

constexpr double kLeft = 3.0;
constexpr double kBottom = 45.0;
constexpr double kExtent = 42.0;
// The last sample is x = 41/42. At x = 1 the remainder for Saw would fall back to 0 and draw a
// drop at the right edge.
constexpr int kCurveSteps = 41;
// Step 21 of 42 is x = 0.5, the middle of the segment.
constexpr int kDotStep = 21;
constexpr int kDotRadius = 2;
// Far below the spacing of floating-point numbers at pixel coordinates, so only equal points count
// as the same.
constexpr double kSamePoint = 1e-50;

/// The periodic shapes show the count that a curvature of 0.2 gives: max(1, round(0.2² × 64)) = 3.
constexpr int kPeriods = 3;

/// The superellipse exponent of "Mode 3": e^2.7.
const double kSuperellipse = std::exp(2.7);

/// Draws the lines of one icon, skipping those of no length.
class Pen
{
public:
    Pen(YBitmap& bitmap, YColor color) : bitmap_(bitmap), color_(color) {}

    void LineTo(YPointF target)
    {
        if (std::abs(target.x - current_.x) >= kSamePoint || std::abs(target.y - current_.y) >= kSamePoint)
        {
            DrawLineAA(bitmap_, current_, target, color_);
            current_ = target;
        }
    }

    void Dot(YPoint centre) { FillCircleAA(bitmap_, centre, kDotRadius, color_, YColorOp::Overlay); }

private:
    YBitmap& bitmap_;
    YColor color_;
    YPointF current_{kLeft, kBottom};
};

double Quartic(double u)
{
    // The weights add up to 1, so the curve runs from 0 to 1; the linear term gives it a slope of
    // 0.1 at the start.
    return 0.9 * u * u * u * u + 0.1 * u;
}

/// The curve of a type as y of x, both 0..1.
double CurveValue(Type type, double x)
{
    switch (type)
    {
    case Type::Mode1:
        return x * x;
    case Type::Mode2:
        return x * x * x * x;
    case Type::Mode3:
        // Rounding could push the inner difference below 0, where pow() with a fractional exponent
        // gives NaN; max() prevents that.
        return 1.0 - std::pow(std::max(0.0, 1.0 - std::pow(x, kSuperellipse)), 1.0 / kSuperellipse);
    case Type::Free1:
    {
        // The quadratic Bezier curve through (0, 0), (1, 0.6), (1, 1).
        const double t = 1.0 - std::sqrt(1.0 - x);
        return 1.2 * t - 0.2 * t * t;
    }
    case Type::Double1:
        // The second half is the first turned about (0.5, 0.5): x = 0.25 gives about 0.053, x =
        // 0.75 about 0.947.
        return x < 0.5 ? Quartic(2.0 * x) / 2.0 : 1.0 - Quartic(2.0 - 2.0 * x) / 2.0;
    case Type::Smooth1:
    case Type::Smooth2:
        // Steep at both ends and nearly flat between: the slope is 2 at x = 0, about 0.22 at 4/9
        // and 3 at 1.
        return 3.0 * x * x * x - 4.0 * x * x + 2.0 * x;
    case Type::Saw:
        return std::fmod(kPeriods * x, 1.0);
    case Type::Triangles:
        // Five straight strokes: x = 0.2 gives 1 and x = 0.4 gives 0. The odd number of strokes
        // makes the shape end at the top.
        return 1.0 - std::abs(std::fmod((2 * kPeriods - 1) * x, 2.0) - 1.0);
    case Type::Sines:
        return 0.5 * std::sin((2 * kPeriods - 1) * std::numbers::pi * x - std::numbers::pi / 2.0) + 0.5;
    default:
        return 0.0;
    }
}

bool HasMiddleDot(Type type)
{
    return type == Type::Mode1 || type == Type::Mode2 || type == Type::Mode3 || type == Type::Double1;
}

void DrawVertices(Pen& pen, std::span<const YPointF> vertices)
{
    for (const YPointF vertex : vertices)
        pen.LineTo(vertex);
}

} // namespace

void DrawPointTypeIcon(YBitmap& bitmap, YEnvelopePointType type, YColor color)
{
    bitmap.Create({kPointTypeIconSize, kPointTypeIconSize}, true);
    Pen pen(bitmap, color);

    if (type == Type::Stairs)
    {
        // Rises at a quarter, a half and three quarters of the width, to 0.33, 0.66 and 1 of the
        // height: 45 - 42 × 0.33 = 31.14.
        constexpr YPointF kStairs[] = {{13.5, 45},    {13.5, 31.14}, {24, 31.14}, {24, 17.28},
                                       {34.5, 17.28}, {34.5, 3},     {45, 3}};
        DrawVertices(pen, kStairs);
        return;
    }
    if (type == Type::Pulses)
    {
        // The first vertex lies straight above the pen's start, so the first line is the rising
        // edge at the left.
        constexpr YPointF kPulses[] = {{3, 3},    {13.5, 3},  {13.5, 45}, {24, 45}, {24, 3},
                                       {34.5, 3}, {34.5, 45}, {45, 45},   {45, 3}};
        DrawVertices(pen, kPulses);
        return;
    }

    for (int step = 1; step <= kCurveSteps; ++step)
    {
        const double x = step / kExtent;
        const YPointF target{kLeft + step, kBottom - kExtent * CurveValue(type, x)};
        pen.LineTo(target);
        // For Mode1 the middle is y = 0.25, pixel row 45 - 10.5 = 34.5, so the dot is centred on
        // (24, 34).
        if (step == kDotStep && HasMiddleDot(type))
            pen.Dot({TruncateToInt(target.x), TruncateToInt(target.y)});
    }
    // At x = 41/42 this curve has only climbed to about 0.08; this line adds the steep rest up to
    // the corner.
    if (type == Type::Mode3)
        pen.LineTo({45, 3});
    if (type == Type::Free1)
        pen.Dot({45, 37});
}
