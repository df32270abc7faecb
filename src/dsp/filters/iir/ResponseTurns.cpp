#include "dsp/filters/iir/ResponseTurns.h"

#include "dsp/filters/iir/FilterResponse.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace YAudioFilters
{
namespace
{
/// Each part of a value on the unit circle takes a few roundings of a tap's size, which a magnitude takes once and a
/// power twice, and the division and the root a few of the result's size: 32 allow for four times as many, and for a
/// sine or cosine a rounding or two off.
constexpr double kRoundingsPerResponse = 32.0;

/// |x0 + x1 z^-1 + x2 z^-2|^2 on the unit circle, c0 + c1 t + c2 t^2 with cos w = 1 - 2t.
struct Quadratic
{
    static Quadratic OfTaps(double first, double second, double third) noexcept
    {
        const double sum = first + second + third;
        const double taps = std::abs(first) + std::abs(second) + std::abs(third);
        const double middle = std::abs(second) * (std::abs(first) + std::abs(third)) + 4.0 * std::abs(first * third);
        return {sum * sum,
                -4.0 * (second * (first + third) + 4.0 * first * third),
                16.0 * first * third,
                {sum * sum + taps * std::abs(sum), 4.0 * middle, 16.0 * std::abs(first * third)}};
    }

    double At(double t) const noexcept { return c0 + t * (c1 + t * c2); }

    /// Far more than rounding the taps' sums and products and At() may move the value by: each step is off by one
    /// rounding of what it adds at most.
    double GetRounding(double t) const noexcept
    {
        constexpr double kRoundings = 8.0;
        return kRoundings * std::numeric_limits<double>::epsilon() * (sizes[0] + t * (sizes[1] + t * sizes[2]));
    }

    /// The least that the exact value can be for t from 0 to 1.
    double GetSafeLeast() const noexcept
    {
        double least = std::min(c0 - GetRounding(0.0), At(1.0) - GetRounding(1.0));
        if (c2 > 0.0)
        {
            const double vertex = -c1 / (2.0 * c2);
            if (vertex > 0.0 && vertex < 1.0)
                least = std::min(least, At(vertex) - GetRounding(vertex));
        }
        return least;
    }

    double c0;
    double c1;
    double c2;
    std::array<double, 3> sizes; ///< of what each coefficient is made of
};
} // namespace

ResponseTurns::ResponseTurns(const Filter<double>& section)
{
    const auto& c = section.GetCoefficients();
    const Quadratic n = Quadratic::OfTaps(c.b0, c.b1, c.b2);
    const Quadratic d = Quadratic::OfTaps(1.0, c.a1, c.a2);

    // The slope of N/D has the sign of N'D - ND', a quadratic once its cubes cancel. Its roots are where the gain
    // turns, and its vertex stands in for two roots that rounding has made none. A place between two where the gain
    // does not turn gives a gain between theirs, so a vertex that is none does no harm.
    const double a = n.c2 * d.c1 - n.c1 * d.c2;
    const double b = 2.0 * (n.c2 * d.c0 - n.c0 * d.c2);
    const double constant = n.c1 * d.c0 - n.c0 * d.c1;
    const auto addTurn = [&](double place) {
        if (std::isfinite(place) && place >= -kTurnSlack && place <= 1.0 + kTurnSlack)
        {
            const auto turn = static_cast<std::size_t>(turnCount_++);
            turns_[turn] = place;
            atTurns_[turn] = GetPowerResponse(section, ResponsePoint::AtPlace(std::clamp(place, 0.0, 1.0)));
        }
    };
    if (a != 0.0)
    {
        addTurn(-b / (2.0 * a));
        if (const double discriminant = b * b - 4.0 * a * constant; discriminant >= 0.0)
        {
            const double q = -0.5 * (b + std::copysign(std::sqrt(discriminant), b));
            addTurn(q / a);
            addTurn(constant / q);
        }
    }
    else if (b != 0.0)
    {
        addTurn(-constant / b);
    }
    const auto turns = std::span(turns_).first(static_cast<std::size_t>(turnCount_));
    if (!turns.empty())
    {
        firstTurn_ = std::ranges::min(turns);
        lastTurn_ = std::ranges::max(turns);
    }

    // Rounding moves each part of the numerator's value and the denominator's by a few roundings of their taps'
    // sizes, which shows the most where the value is least.
    const double tapsB = std::abs(c.b0) + std::abs(c.b1) + std::abs(c.b2);
    const double tapsA = 1.0 + std::abs(c.a1) + std::abs(c.a2);
    const double leastN = n.GetSafeLeast();
    const double leastD = d.GetSafeLeast();
    roundingShare_ = leastN > 0.0 && leastD > 0.0 ? kRoundingsPerResponse * std::numeric_limits<double>::epsilon() *
                                                        (tapsB / std::sqrt(leastN) + tapsA / std::sqrt(leastD) + 1.0)
                                                  : std::numeric_limits<double>::infinity();
}

} // namespace YAudioFilters
