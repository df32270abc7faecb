#pragma once

#include <cmath>

// How a graph of samples may show their values: as they are, as magnitudes, squared, or as levels on which 0 dB is 1
// and -90 dB or -120 dB (and anything quieter) is 0.

[[nodiscard]] inline double ValueAbs(double value) noexcept
{
    return std::abs(value);
}

[[nodiscard]] inline double ValueSquare(double value) noexcept
{
    return value * value;
}

[[nodiscard]] inline double ValueToLevel90(double value) noexcept
{
    constexpr double kFloor = 3.16227766e-5; // -90 dB
    constexpr double kPerDecibel = 1.0 / 90.0;
    const double magnitude = std::abs(value);
    return magnitude < kFloor ? 0.0 : 20.0 * std::log10(magnitude) * kPerDecibel + 1.0;
}

[[nodiscard]] inline double ValueToLevel120(double value) noexcept
{
    constexpr double kFloor = 1e-6; // -120 dB
    constexpr double kPerDecibel = 1.0 / 120.0;
    const double magnitude = std::abs(value);
    return magnitude < kFloor ? 0.0 : 20.0 * std::log10(magnitude) * kPerDecibel + 1.0;
}
