/*
 * Solves a section's denominator for its two poles, and measures how far they move between two
 * designs against how sharply they ring. GetPoleLeap() pairs poles by the order in which
 * GetPoles() returns them, so changing that order changes the measure.
 */
#include "dsp/filters/iir/Poles.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace YAudioFilters
{
std::array<std::complex<double>, 2> GetPoles(const Filter<double>::Coefficients& c) noexcept
{
    // With a1 = -1.5 and a2 = 0.56, half is 0.75 and the discriminant 0.0025, which gives the real
    // poles 0.8 and 0.7.
    const double half = -0.5 * c.a1;
    const double discriminant = half * half - c.a2;
    if (discriminant < 0.0)
    {
        const double imaginary = std::sqrt(-discriminant);
        return {{{half, imaginary}, {half, -imaginary}}};
    }
    const double root = std::sqrt(discriminant);
    return {{{half + root, 0.0}, {half - root, 0.0}}};
}

double GetPoleLeap(const Filter<double>::Coefficients& from, const Filter<double>::Coefficients& to,
                   int frames) noexcept
{
    const std::array<std::complex<double>, 2> before = GetPoles(from);
    const std::array<std::complex<double>, 2> after = GetPoles(to);
    double leap = 0.0;
    for (std::size_t i = 0; i < before.size(); ++i)
    {
        // 1 - |p| is the pole's bandwidth in radians a sample, and 1 / (1 - |p|) its time constant in samples.
        const double bandwidth = 1.0 - std::max(std::abs(before[i]), std::abs(after[i]));
        const double distance = std::abs(after[i] - before[i]);
        // Tested before the bandwidth, so that a pole on the unit circle that stays put does not
        // make the leap infinite.
        if (distance == 0.0)
            continue;
        // Negated so that a NaN bandwidth gives infinity too.
        if (!(bandwidth > 0.0))
            return std::numeric_limits<double>::infinity();
        const double decay = 1.0 / bandwidth;
        // A distance of 0.02 at a bandwidth of 0.01 is a leap of 2; the pole decays in 100
        // samples, so 400 frames count a quarter of it, 0.5.
        leap = std::max(leap, distance / bandwidth * std::min(1.0, decay / std::max(frames, 1)));
    }
    return leap;
}
} // namespace YAudioFilters
