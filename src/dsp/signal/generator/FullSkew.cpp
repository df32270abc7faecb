#include "dsp/signal/generator/FullSkew.h"

#include "dsp/primitives/WaveWarp.h"

#include <array>
#include <cmath>

namespace
{
constexpr double kLastSample = kWaveLength - 1;

/// The time of a sample, 0..1, as both forms compute it.
double GetTime(int index) noexcept
{
    return index / kLastSample;
}

double GetExponent(double amount) noexcept
{
    return std::pow(10.0, std::abs(amount));
}

/// What the reference computes for one sample.
float WarpSample(const YWave& source, int index, double exponent, bool rising) noexcept
{
    const double time = GetTime(index);
    const double power = rising ? std::pow(time, exponent) : std::pow(1.0 - time, exponent);
    return static_cast<float>(InterpolatePeriodic(source, (rising ? power : 1.0 - power) * kLastSample));
}

/// The logarithms of the two bases of the map at every sample: t, and 1 - t for a negative amount.
///
/// The library's logarithm is within an ulp, so e^(exponent * logarithm) lies within 2^-42 of the power for any
/// exponent that the warp reads for sure, and the library's power within 2^-40: both within the warp's tolerance.
struct Curves
{
    Curves() noexcept
    {
        for (int index = 0; index < kWaveLength; ++index)
        {
            times[index] = GetTime(index);
            rising[index] = std::log(times[index]);
            falling[index] = std::log(1.0 - times[index]);
        }
    }

    std::array<double, kWaveLength> times{};
    std::array<double, kWaveLength> rising{};
    std::array<double, kWaveLength> falling{};
};
static_assert(kWaveWarpTolerance >= 0x1p-40 + 0x1p-42);

const Curves& GetCurves() noexcept
{
    static const Curves curves;
    return curves;
}
} // namespace

void WarpFullSkewReference(YWave& wave, const YWave& source, double amount) noexcept
{
    const double exponent = GetExponent(amount);
    for (int index = 0; index < kWaveLength; ++index)
        wave[index] = WarpSample(source, index, exponent, amount > 0.0);
}

void WarpFullSkew(YWave& wave, const YWave& source, double amount) noexcept
{
    const double exponent = GetExponent(amount);
    const bool rising = amount > 0.0;
    const Curves& curves = GetCurves();
    const WaveWarp warp{.wave = source.data(),
                        .length = kWaveLength,
                        .logarithms = (rising ? curves.rising : curves.falling).data(),
                        .exponent = exponent,
                        .falling = !rising};
    WaveWarpRead(warp, wave.data(), kWaveLength);

    // Among them the first sample of a rising map and the last of a falling one, whose logarithm is no number.
    for (int index = 0; index < kWaveLength; ++index)
    {
        if (std::isnan(wave[index]))
            wave[index] = WarpSample(source, index, exponent, rising);
    }
}

void BuildFullSkewCurves() noexcept
{
    GetCurves();
}

std::span<const double, kWaveLength> GetSampleTimes() noexcept
{
    return GetCurves().times;
}
