/*
 * Turns pairs of vertices into curves and evaluates them, at one x or over a run of evenly spaced
 * samples. The constructors work out coefficients, sizes and rates up front, so that Compute()
 * reads nothing but the stored terms. Item picks the concrete curve through its variant, once per
 * call, also for a whole rendered run. Slopes come from a curve's own formula where it has one and
 * from a tiny difference elsewhere.
 */
#include "dsp/signal/envelope/EnvelopeItems.h"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <numbers>

namespace envelope
{

namespace
{

/// The distance over which a slope without a formula is measured.
constexpr double kSlopeDistance = 1e-10;

/// A polynomial given for a position that runs from 0 to 1 between the two vertices, and a value that does too.
template <std::size_t Degree>
Polynomial<Degree> Stretch(Vertex start, Vertex end, const std::array<double, Degree>& unitCoefficients) noexcept
{
    Polynomial<Degree> result{start.x, {start.y}};
    double scale = end.y - start.y;
    for (std::size_t power = 1; power <= Degree; ++power)
    {
        // One more division by the width for each power turns x - start.x into the unit position.
        // From (2, 1) to (4, 5) the scale is 4 / 2 = 2, then 4 / 4 = 1. The curve meets end.y only
        // if the unit coefficients add up to 1.
        scale /= end.x - start.x;
        result.coefficients[power] = unitCoefficients[power - 1] * scale;
    }
    return result;
}

std::array<double, 4> UnitQuartic(double curvature) noexcept
{
    if (curvature > 0.0)
        return {1.0 - curvature, 0.0, 0.0, curvature};

    // The mix (1 - k) u + k (1 - (1 - u)^4), multiplied out: the positive case turned half round
    // about the middle.
    const double k = -curvature;
    return {3.0 * k + 1.0, -6.0 * k, 4.0 * k, -k};
}

Polynomial<3> Hermite(Vertex start, double startSlope, Vertex end, double endSlope) noexcept
{
    const double width = end.x - start.x;
    const double slope = (end.y - start.y) / width;
    // Solved so that value and slope both fit at the end. From (0, 0) to (2, 2) with flat ends,
    // square is 1.5 and cube -0.5, which gives 6 - 4 = 2 at x = 2.
    const double square = (3.0 * slope - 2.0 * startSlope - endSlope) / width;
    const double cube = (startSlope + endSlope - 2.0 * slope) / (width * width);
    return {start.x, {start.y, startSlope, square, cube}};
}

Vertex Middle(Vertex start, Vertex end) noexcept
{
    return {(start.x + end.x) / 2.0, (start.y + end.y) / 2.0};
}

double GetSlope(const Curve& curve, double x, double distance) noexcept
{
    // A negative distance measures to the left, as its sign cancels in the quotient. A curve with
    // a formula ignores the distance and gives the same slope on both sides.
    const auto slopeOf = [x, distance](const auto& kind) {
        if constexpr (requires { kind.GetSlope(x); })
            return kind.GetSlope(x);
        else
            return (kind.Compute(x + distance) - kind.Compute(x)) / distance;
    };
    return std::visit(slopeOf, curve);
}

/// How many values from x on lie at or before `boundary`.
std::size_t CountThrough(double boundary, double x, double step, std::size_t available) noexcept
{
    // With the boundary at 10, x = 3 and a step of 2, 3.5 truncates to 3 and gives four values: 3,
    // 5, 7 and 9. At least one is counted while there is room, or rounding could leave the
    // caller's loop without progress. A step of 0 takes all that is available.
    return std::max<std::size_t>(LimitRun(std::trunc((boundary - x) / step) + 1.0, available), available > 0);
}

template <typename Kind, typename Sample>
void RenderCurve(const Kind& kind, std::span<Sample> output, double x, double step) noexcept
{
    for (Sample& value : output)
    {
        value = static_cast<Sample>(kind.Compute(x));
        x += step;
    }
}

// Chosen over the general loop for curves derived from Steps, as the tighter constraint wins. The
// value is computed once per flat step.
template <std::derived_from<Steps> Kind, typename Sample>
void RenderCurve(const Kind& kind, std::span<Sample> output, double x, double step) noexcept
{
    while (!output.empty())
    {
        const double stepEnd = kind.startX + (kind.GetIndex(x) + 1.0) * kind.width;
        const std::size_t run = CountThrough(stepEnd, x, step, output.size());
        std::ranges::fill(output.first(run), static_cast<Sample>(kind.Compute(x)));
        output = output.subspan(run);
        x += static_cast<double>(run) * step;
    }
}

} // namespace

ItemLinear::ItemLinear(Vertex start, Vertex end) noexcept : Polynomial(Stretch<1>(start, end, {1.0}))
{
}

// The unit slope runs from 1 - curvature to 1 + curvature, so beyond 1 either way the curve
// overshoots.
ItemQuadratic::ItemQuadratic(Vertex start, Vertex end, double curvature) noexcept
    : Polynomial(Stretch<2>(start, end, {1.0 - curvature, curvature}))
{
}

ItemCubic::ItemCubic(Vertex start, double startSlope, Vertex end, double endSlope) noexcept
    : Polynomial(Hermite(start, startSlope, end, endSlope))
{
}

ItemFourthOrder::ItemFourthOrder(Vertex start, Vertex end, double curvature) noexcept
    : Polynomial(Stretch(start, end, UnitQuartic(curvature)))
{
}

ItemExponencial::ItemExponencial(Vertex start, Vertex end, double curvature) noexcept
    : start_(start),
      inverseWidth_(1.0 / (end.x - start.x)),
      height_(end.y - start.y),
      exponent_(std::exp(3.0 * curvature))
{
}

double ItemExponencial::Compute(double x) const noexcept
{
    // Without the clamp, an x slightly outside the ends would give pow() a negative base and so a
    // NaN.
    const double position = std::clamp((x - start_.x) * inverseWidth_, 0.0, 1.0);
    return start_.y + height_ * (1.0 - std::pow(1.0 - std::pow(position, exponent_), 1.0 / exponent_));
}

ItemBezier::ItemBezier(Vertex start, Vertex control, Vertex end) noexcept
    : start_(start),
      lead_{control.x - start.x, control.y - start.y},
      bend_{(end.x - control.x) - lead_.x, (end.y - control.y) - lead_.y}
{
}

double ItemBezier::Compute(double x) const noexcept
{
    // This form of the quadratic's root stays exact as the bend vanishes.
    const double distance = x - start_.x;
    const double discriminant = lead_.x * lead_.x + bend_.x * distance;
    // With lead_.x = 1, bend_.x = 2 and a distance of 4, the discriminant is 9 and t = 4 / (1 + 3)
    // = 1. At 0 the root is a double one, -lead / bend, which also spares a control point right
    // above the start a 0 / 0.
    const double t = discriminant > 0.0 ? distance / (lead_.x + std::sqrt(discriminant)) : -lead_.x / bend_.x;
    return start_.y + (2.0 * lead_.y + bend_.y * t) * t;
}

// The opposite curvatures give both halves the same slope in the middle, so the joint has no kink.
ItemDouble::ItemDouble(Vertex start, Vertex end, double curvature) noexcept
    : first(start, Middle(start, end), curvature), second(Middle(start, end), end, -curvature)
{
}

double Steps::GetIndex(double x) const noexcept
{
    return std::trunc((x - startX) / width);
}

// The last step stays one rise short of end.y: four steps from 0 to 1 lie at 0, 0.25, 0.5 and
// 0.75.
ItemStairs::ItemStairs(Vertex start, Vertex end, int count) noexcept
    : Steps{start.x, (end.x - start.x) / count}, startY_(start.y), height_((end.y - start.y) / count)
{
}

ItemPulses::ItemPulses(Vertex start, Vertex end, int count) noexcept
    : Steps{start.x, (end.x - start.x) / (2.0 * count)}, even_(start.y), odd_(end.y)
{
}

double ItemPulses::Compute(double x) const noexcept
{
    return std::fmod(GetIndex(x), 2.0) == 0.0 ? even_ : odd_;
}

Ramps::Ramps(Vertex from, Vertex to, double rampCount) noexcept
    : start(from), height(to.y - from.y), frequency(rampCount / (to.x - from.x))
{
}

double ItemSaw::Compute(double x) const noexcept
{
    return start.y + height * std::fmod((x - start.x) * frequency, 1.0);
}

double ItemTriangles::Compute(double x) const noexcept
{
    // Up over even ramps and down over odd ones: 0, 1, 2 and 3 ramps give 0, 1, 0 and 1 of the
    // height. An odd ramp count therefore ends at the far value.
    return start.y + height * (1.0 - std::abs(std::fmod((x - start.x) * frequency, 2.0) - 1.0));
}

double ItemSines::Compute(double x) const noexcept
{
    return start.y + height * (1.0 - std::cos((x - start.x) * frequency * std::numbers::pi)) / 2.0;
}

double Item::GetSlopeBefore(double x) const noexcept
{
    return GetSlope(curve, x, -kSlopeDistance);
}

double Item::GetSlopeAfter(double x) const noexcept
{
    return GetSlope(curve, x, kSlopeDistance);
}

template <typename Sample>
void Item::Render(std::span<Sample> output, double x, double step) const noexcept
{
    std::visit([&](const auto& kind) { RenderCurve(kind, output, x, step); }, curve);
}

// The template's body is visible here alone, so another sample type needs its own line.
template void Item::Render(std::span<float>, double, double) const noexcept;
template void Item::Render(std::span<double>, double, double) const noexcept;

} // namespace envelope
