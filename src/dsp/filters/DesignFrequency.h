#pragma once

#include <algorithm>
#include <type_traits>

namespace YAudioFilters
{
/// The frequency (Hz) at which a filter with coefficients of type T is designed when `frequency` is asked for.
/// Outside the open range from 0 to half the sample rate the formulas give unstable filters, and at 32 kHz
/// that range ends well within reach of the controls. Every design passes its frequency through here.
template <typename T = double>
constexpr double LimitDesignFrequency(double frequency, double sampleRate) noexcept
{
    constexpr double kLowest = 0.1;

    // Single precision needs more distance, or rounding alone moves a pole onto the unit circle.
    constexpr double kHighestShare = std::is_same_v<T, float> ? 0.499 : 0.4999;
    return std::min(std::max(kLowest, frequency), kHighestShare * sampleRate);
}
} // namespace YAudioFilters
