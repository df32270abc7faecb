#pragma once

#include <algorithm>
#include <cmath>

/// The ways in which a follower's level moves one sample towards its target. Each is a one-pole filter on another
/// scale, and returns the new level. The coefficient runs from 0 (jump to the target) to 1 (stay).
namespace FollowerSteps
{
/// The coefficient with which the distance falls to 1/e in that many samples; 0 for a time that is not positive.
inline double GetCoefficient(double samples) noexcept
{
    return samples > 0.0 ? std::exp(-1.0 / samples) : 0.0;
}

/// The coefficient of a step that covers `factor` times as much of the distance, but never more than all of it.
inline double Hasten(double coefficient, double factor) noexcept
{
    return 1.0 - std::min(factor * (1.0 - coefficient), 1.0);
}

inline double StepLinear(double level, double target, double coefficient) noexcept
{
    return target + (level - target) * coefficient;
}

inline double StepGeometric(double level, double target, double coefficient) noexcept
{
    constexpr double kLowestLevel = 1e-15;
    return std::exp(
        StepLinear(std::log(std::max(level, kLowestLevel)), std::log(std::max(target, kLowestLevel)), coefficient));
}

inline double StepSquare(double level, double target, double coefficient) noexcept
{
    return std::sqrt(StepLinear(level * level, target * target, coefficient));
}

inline double StepSquareRoot(double level, double target, double coefficient) noexcept
{
    const double root = StepLinear(std::sqrt(level), std::sqrt(target), coefficient);
    return root * root;
}
} // namespace FollowerSteps
