/*
 * Computes a random but repeatable curve from a position in quarter notes. Advance() supplies the
 * position of a block, and Curve::Read() scales it by the speed and interpolates between hashed
 * points. No random state is kept; only the fallback position is carried from block to block.
 */
#include "plugin/modulators/lfo/YLFORandomizer.h"

#include "core/math/Rounding.h"
#include "plugin/modulators/SettingStorage.h"
#include "plugin/modulators/lfo/CommonSettings.h"

#include <algorithm>

namespace
{
constexpr int kOrderKey = 10;
constexpr double kSecondsPerQuarter = 0.5;

/// The height of a point of the curve, 0..1. Saved songs depend on this hash.
double GetPoint(std::uint64_t index) noexcept
{
    // The product wraps modulo 2^64, as unsigned arithmetic does. Index 0 hashes to 0.
    const std::uint64_t mixed = index * 0x7F902C850237D73Du;
    return static_cast<double>(((((mixed >> 18) ^ mixed) >> 19) ^ mixed) & 0xFFFF) / 65535.0;
}

double ReadCurve(double position, double smoothness) noexcept
{
    // Truncation and floor agree only from 0 upwards, so the position must not be negative.
    const auto index = TruncateToInt<std::uint64_t>(position);
    const double f = position - std::floor(position);
    const double p0 = GetPoint(index);
    const double p1 = GetPoint(index + 1);
    const double p2 = GetPoint(index + 2);
    const double p3 = GetPoint(index + 3);

    // A Catmull-Rom spline from p1 to p2
    const double third = (3.0 * (p1 - p2) - p0 + p3) * 0.5;
    const double second = 2.0 * p2 + p0 - (5.0 * p1 + p3) * 0.5;
    const double first = (p2 - p0) * 0.5;
    const double cubic = ((third * f + second) * f + first) * f + p1;

    const double linear = (1.0 - f) * p1 + f * p2;
    // The spline can overshoot its points: 1, 0, 0, 1 dips to -0.125 halfway, which is cut to 0,
    // while 0, 1, 1, 0 rises to 1.125, which stays.
    return std::max(0.0, smoothness * cubic + (1.0 - smoothness) * linear);
}
} // namespace

YLFORandomizer::YLFORandomizer() : projection("Randomizer", kOrderKey)
{
    lfoModulation.SetReal(PercentSetting("Randomizer - LFO modulation", 0.0, kOrderKey));
    speed.SetReal({.name = "Randomizer - Speed",
                   .minimum = -10.0,
                   .maximum = 10.0,
                   .text = ParameterTextPercent,
                   .orderKey = kOrderKey});
    smoothness.SetReal(PercentSetting("Randomizer - Smoothness", 1.0, kOrderKey));
}

std::array<YParameterDescription*, 5> YLFORandomizer::GetSettings() noexcept
{
    return {&lfoModulation, &speed, &smoothness, &projection.phase, &projection.intervalSize};
}

void YLFORandomizer::ResetToDefaults() noexcept
{
    ResetSettings(GetSettings());
    projection.enabled = false;
}

void YLFORandomizer::Prepare(double sampleRate) noexcept
{
    sampleRate_ = sampleRate;
    ownPosition_ = 0.0;
}

double YLFORandomizer::Advance(const YBlockTime& time, int frames) noexcept
{
    // While the host tells a position, ownPosition_ stands still and later resumes from there.
    if (time.position >= 0.0)
        return time.position;
    const double position = ownPosition_;
    // At 48000 Hz, 480 frames add 0.02 quarter notes. Prepare() must have set the rate, which
    // starts at 0.
    ownPosition_ += frames / (sampleRate_ * kSecondsPerQuarter);
    return position;
}

double YLFORandomizer::Curve::Read(double position) const noexcept
{
    // A speed of 2 reads four points in a quarter note, -2 one in four. The scaling starts at
    // position 0, so a new speed jumps to another place in the curve.
    return ReadCurve(position * std::exp2(speed), smoothness);
}

void YLFORandomizer::Serialize(YXMLArchive archive)
{
    SerializeSetting(archive, "LFOModulation", lfoModulation);
    SerializeSetting(archive, "Speed", speed);
    SerializeSetting(archive, "Smoothness", smoothness);
    // The projection writes into the same archive, so its attribute names must differ from those
    // above.
    projection.Serialize(archive);
}
