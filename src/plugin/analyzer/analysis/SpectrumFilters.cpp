#include "plugin/analyzer/analysis/SpectrumFilters.h"

#include "dsp/levels/Decibels.h"
#include "dsp/primitives/FloatArrays.h"

#include <algorithm>
#include <cmath>

namespace
{
float GetLargest(std::span<const float> magnitudes) noexcept
{
    return MaxAbs(magnitudes.data(), static_cast<int>(magnitudes.size()));
}

void Scale(std::span<float> magnitudes, float factor) noexcept
{
    ScaleCopy(magnitudes.data(), magnitudes.data(), static_cast<int>(magnitudes.size()), factor);
}
} // namespace

void IsolatePeaks(std::span<float> magnitudes, double strength, double thresholdDb) noexcept
{
    constexpr double kLeastStrength = 1e-20;
    constexpr double kFullAttenuation = 1e-6;
    if (!(strength > kLeastStrength))
        return;

    const double threshold = DecibelsToGain(thresholdDb) * GetLargest(magnitudes);
    const auto factor = static_cast<float>(std::pow(kFullAttenuation, strength));

    // A stretch is lowered only once the scan has left it, so that every comparison sees measured values.
    std::size_t pending = 0;
    for (std::size_t bin = 2; bin + 2 < magnitudes.size(); ++bin)
    {
        const float* const m = &magnitudes[bin];
        if (m[0] > threshold && m[0] > m[-1] && m[-1] > m[-2] && m[0] > m[1] && m[1] > m[2])
        {
            Scale(magnitudes.subspan(pending, bin - pending), factor);
            pending = bin + 1;
        }
    }
    Scale(magnitudes.subspan(pending), factor);
}

void Deharmonize(std::span<float> magnitudes, double amount, std::span<float> work) noexcept
{
    constexpr double kLeastAmount = 1e-10;
    constexpr double kSilence = 1e-5;
    constexpr double kNothingLeft = 1e-20;
    constexpr double kAmountExponent = 16.0;
    constexpr std::size_t kHighestHarmonic = 4;
    if (!(amount > kLeastAmount))
        return;
    const float peak = GetLargest(magnitudes);
    if (!(peak > kSilence))
        return;

    std::ranges::copy(magnitudes, work.begin());
    const auto kept = static_cast<float>(std::pow(1.0 - amount, kAmountExponent));
    const float weighted = 1.0f - kept;
    for (std::size_t harmonic = 2; harmonic <= kHighestHarmonic; ++harmonic)
    {
        std::size_t bin = 1;
        for (std::size_t source = 1; source < magnitudes.size(); source += harmonic, ++bin)
            magnitudes[bin] = magnitudes[bin] * work[source] * weighted + magnitudes[bin] * kept;
        magnitudes[0] *= kept;
        Scale(magnitudes.subspan(bin), kept);
    }

    const float remaining = GetLargest(magnitudes);
    if (remaining > kNothingLeft)
        Scale(magnitudes, peak / remaining);
}
