#pragma once

#include "dsp/filters/iir/Filter.h"

#include <span>

namespace YAudioFilters
{
/// Where a frequency lies on the unit circle, one and two samples back: all that a response there needs, for any
/// number of sections.
struct ResponsePoint
{
    ResponsePoint() = default;
    ResponsePoint(double frequency, double sampleRate);

    /// The point at sin^2(pi f / rate), which runs from 0 at 0 Hz to 1 at half the rate.
    static ResponsePoint AtPlace(double place) noexcept;

    // The angle one sample back, and two.
    double cosine = 1.0;
    double sine = 0.0;
    double doubleCosine = 1.0;
    double doubleSine = 0.0;
};

/// sin^2(pi f / rate), from the same angle that a ResponsePoint of the frequency takes.
double GetPlace(double frequency, double sampleRate) noexcept;

/// The linear gain of sections in series at a frequency in Hz; 1 for no sections.
double GetMagnitudeResponse(std::span<const Filter<double>> sections, double frequency, double sampleRate);
double GetMagnitudeResponse(std::span<const Filter<double>> sections, const ResponsePoint& point);

/// One section's share of the above, the very factor that it takes.
double GetMagnitudeResponse(const Filter<double>& section, const ResponsePoint& point);

/// The square of one section's gain, from the same values on the unit circle but without a root.
double GetPowerResponse(const Filter<double>& section, const ResponsePoint& point);
} // namespace YAudioFilters
