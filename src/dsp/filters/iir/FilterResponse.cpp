/*
 * Works out how strongly filter sections pass a frequency, by putting a point of the unit circle
 * into each section's numerator and denominator. The point holds all the trigonometry, so one
 * point serves any number of sections; it is made from a frequency in Hz or from a place between 0
 * and 1. Sections in series multiply their gains.
 */
#include "dsp/filters/iir/FilterResponse.h"

#include "dsp/filters/YComplex.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace YAudioFilters
{
namespace
{
double GetAngle(double frequency, double sampleRate)
{
    return 2.0 * std::numbers::pi * frequency / sampleRate;
}

/// c0 + c1 z^-1 + c2 z^-2 at the point.
YComplex<double> Evaluate(const ResponsePoint& point, double c0, double c1, double c2)
{
    return {c0 + c1 * point.cosine + c2 * point.doubleCosine, c1 * point.sine + c2 * point.doubleSine};
}

double GetSquaredMagnitude(const YComplex<double>& value)
{
    return value.real * value.real + value.imaginary * value.imaginary;
}
} // namespace

ResponsePoint::ResponsePoint(double frequency, double sampleRate)
{
    const double angle = GetAngle(frequency, sampleRate);
    cosine = std::cos(angle);
    // Negative because z^-1 is cos w - j sin w. A quarter of the rate gives cosine 0, sine -1,
    // doubleCosine -1 and doubleSine 0 but for rounding.
    sine = -std::sin(angle);
    doubleCosine = std::cos(2.0 * angle);
    doubleSine = -std::sin(2.0 * angle);
}

ResponsePoint ResponsePoint::AtPlace(double place) noexcept
{
    // With t = sin^2(w / 2): cos w = 1 - 2t, sin w = 2 sqrt(t (1 - t)), cos 2w = 1 - 2 sin^2 w, each to within a few
    // roundings of 1 also near 0 Hz.
    const double sineSquared = 4.0 * place * (1.0 - place);
    ResponsePoint point;
    point.cosine = 1.0 - 2.0 * place;
    // The clamp keeps the root from giving NaN where rounding puts a place just below 0 or above
    // 1. Place 0.5 gives sineSquared 1, so cosine 0 and sine -1, a quarter of the rate.
    point.sine = -std::sqrt(std::max(sineSquared, 0.0));
    point.doubleCosine = 1.0 - 2.0 * sineSquared;
    point.doubleSine = 2.0 * point.sine * point.cosine;
    return point;
}

double GetPlace(double frequency, double sampleRate) noexcept
{
    // The half angle keeps precision near 0 Hz, where 1 - cos w would cancel.
    const double halfSine = std::sin(0.5 * GetAngle(frequency, sampleRate));
    return halfSine * halfSine;
}

double GetMagnitudeResponse(std::span<const Filter<double>> sections, double frequency, double sampleRate)
{
    return GetMagnitudeResponse(sections, ResponsePoint(frequency, sampleRate));
}

double GetMagnitudeResponse(std::span<const Filter<double>> sections, const ResponsePoint& point)
{
    double magnitude = 1.0;
    for (const Filter<double>& section : sections)
        magnitude *= GetMagnitudeResponse(section, point);
    return magnitude;
}

double GetMagnitudeResponse(const Filter<double>& section, const ResponsePoint& point)
{
    const auto& c = section.GetCoefficients();
    YComplex<double> response = Evaluate(point, c.b0, c.b1, c.b2);
    response /= Evaluate(point, 1.0, c.a1, c.a2);
    return response.GetMagnitude();
}

double GetPowerResponse(const Filter<double>& section, const ResponsePoint& point)
{
    const auto& c = section.GetCoefficients();
    return GetSquaredMagnitude(Evaluate(point, c.b0, c.b1, c.b2)) /
           GetSquaredMagnitude(Evaluate(point, 1.0, c.a1, c.a2));
}
} // namespace YAudioFilters
