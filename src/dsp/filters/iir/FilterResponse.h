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

    // The angle one sample back, and two.
    double cosine = 1.0;
    double sine = 0.0;
    double doubleCosine = 1.0;
    double doubleSine = 0.0;
};

/// The linear gain of sections in series at a frequency in Hz; 1 for no sections.
double GetMagnitudeResponse(std::span<const Filter<double>> sections, double frequency, double sampleRate);
double GetMagnitudeResponse(std::span<const Filter<double>> sections, const ResponsePoint& point);
} // namespace YAudioFilters
