#pragma once

#include "dsp/signal/generator/Wave.h"

#include <array>
#include <cstdint>

class YRealFFT;
class YXMLArchive;

/// A wave as a sum of sines. Harmonic k, at index k - 1, is magnitude^2 * sin(2 pi (k t + phase)).
struct YHarmonics
{
    static constexpr int kMaxCount = 256;
    using Values = std::array<float, kMaxCount>;

    std::int32_t count = 32; ///< how many of them sound, 0..kMaxCount
    Values magnitudes{1.0f}; ///< 0..1
    Values phases{};         ///< in cycles, 0..1

    /// Limits the count and replaces what is not finite.
    void Sanitize() noexcept;

    /// Sums the harmonics, at an arbitrary level. The settings must be sane, and the transform as long as the wave.
    void Synthesize(YWave& wave, YRealFFT& transform) const noexcept;

    /// Takes all magnitudes, stretched over 0..1, and phases from a wave, which it uses up. The count stays.
    void Analyze(YWave& wave, YRealFFT& transform) noexcept;

    /// With the count, the harmonics beyond it that are not as a new wave has them.
    void Serialize(YXMLArchive archive);
};
