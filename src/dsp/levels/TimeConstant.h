#pragma once

#include <cmath>

/// The share of its old value that a one-pole smoother keeps in each sample, for a time constant in seconds.
/// With a time of 0 it follows at once.
inline double OnePoleRetention(double time, double sampleRate) noexcept
{
    return time > 0.0 ? std::exp(-1.0 / (sampleRate * time)) : 0.0;
}
