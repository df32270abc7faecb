#pragma once

#include <algorithm>

namespace YAudioFilters
{
/// The frequency (Hz) at which a filter is designed when `frequency` is asked for. Outside the open range from 0 to
/// half the sample rate the formulas give unstable filters, and at 22.05 or 32 kHz that range ends well within reach
/// of the controls. Every design passes its frequency through here.
///
/// Closer to half the rate, the sine in a biquad's bandwidth falls towards 0 and its poles reach the unit circle: at
/// 0.4999 of the rate a resonance of Q 100 took 12 seconds to die away. At 0.49 the sine is still 0.063, and poles
/// stay far enough inside in either precision.
constexpr double LimitDesignFrequency(double frequency, double sampleRate) noexcept
{
    constexpr double kLowest = 0.1;
    constexpr double kHighestShare = 0.49;
    return std::min(std::max(kLowest, frequency), kHighestShare * sampleRate);
}
} // namespace YAudioFilters
