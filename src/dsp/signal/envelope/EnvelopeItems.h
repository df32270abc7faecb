#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <variant>

/// The curves that YEnvelopeComputer strings together. Each works in the distance from its own start, so a narrow
/// segment far from 0 is as exact as any other. All need a start that lies left of the end.
namespace envelope
{

struct Vertex
{
    double x;
    double y;
};

/// The coefficients rise in power.
template <std::size_t Degree>
struct Polynomial
{
    double startX;
    std::array<double, Degree + 1> coefficients;

    double Compute(double x) const noexcept
    {
        double value = coefficients[Degree];
        for (std::size_t power = Degree; power > 0; --power)
            value = value * (x - startX) + coefficients[power - 1];
        return value;
    }

    double GetSlope(double x) const noexcept
    {
        double slope = 0.0;
        for (std::size_t power = Degree; power > 0; --power)
            slope = slope * (x - startX) + static_cast<double>(power) * coefficients[power];
        return slope;
    }
};

struct ItemConstant : Polynomial<0>
{
    explicit ItemConstant(double value) noexcept : Polynomial{0.0, {value}} {}
};

struct ItemLinear : Polynomial<1>
{
    ItemLinear(Vertex start, Vertex end) noexcept;
};

/// A curvature of 1 starts flat, and one of -1 ends flat.
struct ItemQuadratic : Polynomial<2>
{
    ItemQuadratic(Vertex start, Vertex end, double curvature) noexcept;
};

/// The Hermite cubic with the given slopes at its ends.
struct ItemCubic : Polynomial<3>
{
    ItemCubic(Vertex start, double startSlope, Vertex end, double endSlope) noexcept;
};

/// Blends the straight line with the fourth power, which a negative curvature turns round.
struct ItemFourthOrder : Polynomial<4>
{
    ItemFourthOrder(Vertex start, Vertex end, double curvature) noexcept;
};

/// A quarter of a superellipse.
class ItemExponencial
{
public:
    ItemExponencial(Vertex start, Vertex end, double curvature) noexcept;
    double Compute(double x) const noexcept;

private:
    Vertex start_;
    double inverseWidth_;
    double height_;
    double exponent_;
};

/// A quadratic Bezier curve whose control point lies between its ends in x.
class ItemBezier
{
public:
    ItemBezier(Vertex start, Vertex control, Vertex end) noexcept;
    double Compute(double x) const noexcept;

private:
    // The curve is start + 2 * lead * t + bend * t^2, for t from 0 to 1.
    Vertex start_;
    Vertex lead_;
    Vertex bend_;
};

/// Two quartics that meet in the middle, bent in opposite directions.
struct ItemDouble
{
    ItemDouble(Vertex start, Vertex end, double curvature) noexcept;
    double Compute(double x) const noexcept { return (x < second.startX ? first : second).Compute(x); }

    ItemFourthOrder first;
    ItemFourthOrder second;
};

/// A row of flat steps of one width.
struct Steps
{
    double startX;
    double width;

    double GetIndex(double x) const noexcept;
    double GetSlope(double) const noexcept { return 0.0; }
};

class ItemStairs : public Steps
{
public:
    ItemStairs(Vertex start, Vertex end, int count) noexcept;
    double Compute(double x) const noexcept { return startY_ + GetIndex(x) * height_; }

private:
    double startY_;
    double height_;
};

/// Each pulse is a step at `start.y` and a step at `end.y`.
class ItemPulses : public Steps
{
public:
    ItemPulses(Vertex start, Vertex end, int count) noexcept;
    double Compute(double x) const noexcept;

private:
    double even_;
    double odd_;
};

/// A shape that repeats ramps between two values.
struct Ramps
{
    Ramps(Vertex from, Vertex to, double rampCount) noexcept;

    Vertex start;
    double height;
    double frequency; ///< ramps per unit of x
};

struct ItemSaw : Ramps
{
    ItemSaw(Vertex from, Vertex to, int count) noexcept : Ramps(from, to, count) {}
    double Compute(double x) const noexcept;

    /// That of a tooth, also at the jump between two.
    double GetSlope(double) const noexcept { return height * frequency; }
};

/// The last triangle is a half, so that the curve arrives at its end.
struct ItemTriangles : Ramps
{
    ItemTriangles(Vertex from, Vertex to, int count) noexcept : Ramps(from, to, 2.0 * count - 1.0) {}
    double Compute(double x) const noexcept;
};

/// The last wave is a half, likewise.
struct ItemSines : Ramps
{
    ItemSines(Vertex from, Vertex to, int count) noexcept : Ramps(from, to, 2.0 * count - 1.0) {}
    double Compute(double x) const noexcept;
};

using Curve = std::variant<ItemConstant, ItemLinear, ItemQuadratic, ItemCubic, ItemFourthOrder, ItemExponencial,
                           ItemBezier, ItemDouble, ItemStairs, ItemPulses, ItemSaw, ItemTriangles, ItemSines>;

/// A curve that covers x from the end of the item before it up to, but not including, its own end.
struct Item
{
    Curve curve;
    double end;

    double Compute(double x) const noexcept
    {
        return std::visit([x](const auto& kind) { return kind.Compute(x); }, curve);
    }

    /// The slope just left and just right of x.
    double GetSlopeBefore(double x) const noexcept;
    double GetSlopeAfter(double x) const noexcept;

    /// The values at x, x + step and so on. Sample is float or double.
    template <typename Sample>
    void Render(std::span<Sample> output, double x, double step) const noexcept;
};

/// A number of values as a count from 0 to `available`, whatever a division has made of it.
inline std::size_t LimitRun(double count, std::size_t available) noexcept
{
    if (count <= 0.0)
        return 0;
    return count < static_cast<double>(available) ? static_cast<std::size_t>(count) : available;
}

} // namespace envelope
