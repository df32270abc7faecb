#include "products/stereoexpander/ResonantBand.h"

#include "dsp/filters/DesignFrequency.h"

#include <algorithm>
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

void ResonantBand::Design(double lowEdge, double highEdge, double resonance, double sampleRate,
                          YAudioFilters::Takeover takeover) noexcept
{
    lowPass_.Design(1.0, 1.0 / Prewarp(highEdge, sampleRate), kFullDamping - kLowPassResonance * resonance, takeover);
    highPass_.Design(-1.0, Prewarp(lowEdge, sampleRate), kFullDamping - kHighPassResonance * resonance, takeover);
}

double ResonantBand::GetDecayFrames() const noexcept
{
    return std::max(lowPass_.GetDecayFrames(), highPass_.GetDecayFrames());
}

void ResonantBand::Section::Design(double zero, double c, double damping, YAudioFilters::Takeover takeover) noexcept
{
    const Coefficients before = GetCoefficients();
    const YAudioFilters::BiquadMemory memory = GetMemory();
    const double gain = 1.0 / (1.0 + damping * c + c * c);
    b0_ = gain + kDenormalGuard;
    b1_ = 2.0 * zero * gain + kDenormalGuard;
    a1_ = -2.0 * zero * (1.0 - c * c) * gain + kDenormalGuard;
    a2_ = -(1.0 - damping * c + c * c) * gain + kDenormalGuard;

    // A history that overflowed is forgotten, so that the band recovers with the next settings.
    if (!std::isfinite(x1_ + x2_ + y1_ + y2_))
        Reset();
    else if (const Coefficients after = GetCoefficients(); after != before)
        SetMemory(YAudioFilters::RetuneMemory(before, after, memory, heard_, takeover));
}

ResonantBand::Section::Coefficients ResonantBand::Section::GetCoefficients() const noexcept
{
    return {.b0 = b0_, .b1 = b1_, .b2 = b0_, .a1 = -a1_, .a2 = -a2_};
}

YAudioFilters::BiquadMemory ResonantBand::Section::GetMemory() const noexcept
{
    // What the past adds to the next two outputs, as the transposed direct form of the same biquad holds it.
    return {.next = b1_ * x1_ + b0_ * x2_ + a1_ * y1_ + a2_ * y2_, .afterNext = b0_ * x1_ + a2_ * y1_};
}

void ResonantBand::Section::SetMemory(const YAudioFilters::BiquadMemory& memory) noexcept
{
    // The inputs are what they were; the outputs before them become those that give the memory with the new design.
    // Its a2 is at least (2 - damping) / (2 + damping) away from 0, since the damping stays below 2.
    y1_ = (memory.afterNext - b0_ * x1_) / a2_;
    y2_ = (memory.next - b1_ * x1_ - b0_ * x2_ - a1_ * y1_) / a2_;
}
