/*
 * Converts powers to loudness on a logarithmic scale, with a floor that keeps silence finite
 * instead of minus infinity.
 */
#include "dsp/levels/loudness/Loudness.h"

#include <algorithm>
#include <cmath>

double PowerToLUFS(double power) noexcept
{
    constexpr double kSilence = 1e-20;
    constexpr double kWeightingGainAt1kHz = 0.691;
    return 10.0 * std::log10(std::max(kSilence, power)) - kWeightingGainAt1kHz;
}

double PowerToLU(double power) noexcept
{
    constexpr double kTargetLUFS = -23.0;
    return PowerToLUFS(power) - kTargetLUFS;
}
