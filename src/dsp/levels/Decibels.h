/*
 * Turns decibels into an amplitude factor: 20 gives 10, -20 gives 0.1.
 */
#pragma once

#include <cmath>

inline double DecibelsToGain(double decibels) noexcept
{
    return std::pow(10.0, decibels * 0.05);
}
