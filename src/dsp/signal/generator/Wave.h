#pragma once

#include <array>
#include <cmath>
#include <span>

/// The samples in one period of a signal generator's wave.
inline constexpr int kWaveLength = 8192;

using YWave = std::array<float, kWaveLength>;
using YWaveView = std::span<const float, kWaveLength>;

/// A position in a periodic wave: the sample before it, and how far it lies towards the next.
struct YWavePosition
{
    int index = 0;
    double fraction = 0.0;

    /// Takes any number of samples. One that is not finite, or too large to have a fraction, stands for 0.
    explicit YWavePosition(double samples) noexcept
    {
        constexpr double kLimit = 0x1p62;
        if (!(std::abs(samples) < kLimit))
            return;

        auto whole = static_cast<long long>(samples);
        whole -= samples < static_cast<double>(whole) ? 1 : 0;
        index = static_cast<int>(whole & (kWaveLength - 1));
        fraction = samples - static_cast<double>(whole);
    }
};

/// The wave at a position in samples, which may lie anywhere: the period repeats. Linear, in double precision.
inline double InterpolatePeriodic(const YWave& wave, double samples) noexcept
{
    const YWavePosition position(samples);
    const double before = wave[position.index];
    const double after = wave[(position.index + 1) % kWaveLength];
    return (1.0 - position.fraction) * before + position.fraction * after;
}

/// Keeps the fraction of a phase in cycles; a negative phase stays negative.
inline void WrapPhase(double& phase) noexcept
{
    phase = std::fmod(phase, 1.0);
}
