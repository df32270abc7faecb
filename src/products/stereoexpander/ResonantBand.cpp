#include "products/stereoexpander/ResonantBand.h"

#include "dsp/filters/DesignFrequency.h"

#include <cmath>
#include <numbers>

namespace
{
// Single precision on purpose: near full resonance the damping is the small difference of two of these.
constexpr double kFullDamping = 1.4f;
constexpr double kLowPassResonance = 1.3f;
constexpr double kHighPassResonance = 1.38f;

double Prewarp(double frequency, double sampleRate)
{
    return std::tan(std::numbers::pi * YAudioFilters::LimitDesignFrequency(frequency, sampleRate) / sampleRate);
}
} // namespace

void ResonantBand::Design(double lowEdge, double highEdge, double resonance, double sampleRate) noexcept
{
    lowPass_.Design(1.0, 1.0 / Prewarp(highEdge, sampleRate), kFullDamping - kLowPassResonance * resonance);
    highPass_.Design(-1.0, Prewarp(lowEdge, sampleRate), kFullDamping - kHighPassResonance * resonance);
}

void ResonantBand::Section::Design(double zero, double c, double damping) noexcept
{
    const double gain = 1.0 / (1.0 + damping * c + c * c);
    b0_ = gain + kDenormalGuard;
    b1_ = 2.0 * zero * gain + kDenormalGuard;
    a1_ = -2.0 * zero * (1.0 - c * c) * gain + kDenormalGuard;
    a2_ = -(1.0 - damping * c + c * c) * gain + kDenormalGuard;
}
