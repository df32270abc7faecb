#include "dsp/signal/generator/FullSkew.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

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

/// e^y for y from kLowestPower to 0, from a table of 2^(k/64) and a polynomial: within 2^-50 of the value.
class YNegativeExponential
{
public:
    static constexpr double kLowestPower = -700.0;

    YNegativeExponential() noexcept
    {
        for (int step = 0; step < kSteps; ++step)
            powersOfTwo_[step] = std::exp2(static_cast<double>(step) / kSteps);
    }

    double operator()(double y) const noexcept
    {
        // Adding and taking away 1.5 * 2^52 rounds to a whole number.
        constexpr double kRounder = 0x1.8p52;
        constexpr double kStepsPerUnit = kSteps / std::numbers::ln2;
        // ln 2 / 64 in two parts; the first has 32 significant bits, so that any step count here times it is exact.
        constexpr double kStepHigh = 0x1.62e42fee00000p-7;
        constexpr double kStepLow = 0x1.a39ef35793c76p-39;
        // Moves the step count above 0 without changing it modulo 64, so that shifting it gives the octave.
        constexpr std::int64_t kBiasedSteps = kExponentBias * kSteps;

        const double steps = (y * kStepsPerUnit + kRounder) - kRounder;
        const auto biased = static_cast<std::uint64_t>(static_cast<std::int64_t>(steps) + kBiasedSteps);
        const double r = (y - steps * kStepHigh) - steps * kStepLow; // |r| <= ln 2 / 128

        // Taylor to the fifth power leaves less than r^6 / 720 < 2^-57.
        const double series = 1.0 + r * (1.0 + r * (0.5 + r * (1.0 / 6.0 + r * (1.0 / 24.0 + r * (1.0 / 120.0)))));
        const auto octave = std::bit_cast<double>(biased >> kStepBits << kMantissaBits);
        return series * powersOfTwo_[biased & (kSteps - 1)] * octave;
    }

private:
    static constexpr int kStepBits = 6;
    static constexpr int kSteps = 1 << kStepBits;
    static constexpr int kMantissaBits = 52;
    static constexpr std::int64_t kExponentBias = 1023;

    std::array<double, kSteps> powersOfTwo_{};
};

/// The logarithms of the two bases of the map at every sample: t, and 1 - t for a negative amount.
struct Curves
{
    Curves() noexcept
    {
        for (int index = 0; index < kWaveLength; ++index)
        {
            rising[index] = std::log(GetTime(index));
            falling[index] = std::log(1.0 - GetTime(index));
        }
    }

    std::array<double, kWaveLength> rising{};
    std::array<double, kWaveLength> falling{};
    YNegativeExponential exponential;
};

const Curves& GetCurves() noexcept
{
    static const Curves curves;
    return curves;
}

// Bounds of the errors, relative. The logarithms and the exponent are computed once for both forms. The library's
// logarithm and power are taken to be within a thousand units in the last place, which any of them is by far; the
// logarithm's error, times the exponent, becomes an error of at most 700 * 2^-49 in the power, and the exponential
// adds 2^-50.
constexpr double kPowerError = 0x1p-38;
constexpr double kRoundingError = 0x1p-49; // of a few roundings in double precision

/// The float of a sample from the power of its time, worked out within kPowerError of the reference's, or NaN where
/// that float could differ from the reference's.
template <bool kRising>
float WarpSampleNear(const YWave& source, double power) noexcept
{
    // Below 1, where a falling map takes the power away from 1, the error is no longer relative.
    const double place = (kRising ? power : 1.0 - power) * kLastSample;
    const double placeError =
        kRising ? 2.0 * place * (kPowerError + kRoundingError)
                : 2.0 * (kLastSample * (power * kPowerError + kRoundingError) + place * kRoundingError);
    const double earliest = place - placeError;
    if (!(earliest >= 0.0))
        return NAN;
    const auto index = static_cast<int>(earliest);
    if (static_cast<int>(place + placeError) != index)
        return NAN;

    // As InterpolatePeriodic() reads a place that is not negative. The weights of both samples stay within the
    // place's error, and each product and sum rounds; the value lies between the two samples.
    const double fraction = place - index;
    const double before = source[index];
    const double after = source[(index + 1) % kWaveLength];
    const double value = (1.0 - fraction) * before + fraction * after;
    const double valueError =
        std::abs(after - before) * placeError + 2.0 * kRoundingError * (std::abs(before) + std::abs(after));
    const auto lowest = static_cast<float>(value - 2.0 * valueError);
    const auto highest = static_cast<float>(value + 2.0 * valueError);
    return lowest == highest ? lowest : NAN;
}

template <bool kRising>
void Warp(YWave& wave, const YWave& source, double exponent) noexcept
{
    const Curves& curves = GetCurves();
    const std::array<double, kWaveLength>& logarithms = kRising ? curves.rising : curves.falling;

    // The logarithm of 0 is no number, so the first sample of a rising map and the last of a falling one always take
    // the reference's route.
    for (int index = 0; index < kWaveLength; ++index)
    {
        const double y = exponent * logarithms[index];
        float sample = NAN;
        if (y >= YNegativeExponential::kLowestPower)
            sample = WarpSampleNear<kRising>(source, curves.exponential(y));
        wave[index] = std::isnan(sample) ? WarpSample(source, index, exponent, kRising) : sample;
    }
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
    if (amount > 0.0)
        Warp<true>(wave, source, exponent);
    else
        Warp<false>(wave, source, exponent);
}

void BuildFullSkewCurves() noexcept
{
    GetCurves();
}
