#pragma once

#include <cmath>
#include <vector>

/// Linear interpolation in a period of `wave.size() - 1` samples followed by a copy of the first, with the position
/// taken as the sample before it counted from minus infinity: what a wave oscillator reads at a phase in cycles.
inline float ReadWaveModel(const std::vector<float>& wave, double phase)
{
    const auto length = static_cast<long long>(wave.size() - 1);
    const double samples = phase * static_cast<double>(length);
    long long index = 0;
    double fraction = 0.0;
    if (std::abs(samples) < 0x1p62)
    {
        auto whole = static_cast<long long>(samples);
        whole -= samples < static_cast<double>(whole) ? 1 : 0;
        index = whole & (length - 1);
        fraction = samples - static_cast<double>(whole);
    }
    const auto f = static_cast<float>(fraction);
    return (1.0f - f) * wave[index] + f * wave[index + 1];
}
