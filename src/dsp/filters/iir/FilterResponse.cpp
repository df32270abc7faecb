#include "dsp/filters/iir/FilterResponse.h"

#include "dsp/filters/YComplex.h"

#include <cmath>
#include <numbers>

namespace YAudioFilters
{
ResponsePoint::ResponsePoint(double frequency, double sampleRate)
{
    const double angle = 2.0 * std::numbers::pi * frequency / sampleRate;
    cosine = std::cos(angle);
    sine = -std::sin(angle);
    doubleCosine = std::cos(2.0 * angle);
    doubleSine = -std::sin(2.0 * angle);
}

double GetMagnitudeResponse(std::span<const Filter<double>> sections, double frequency, double sampleRate)
{
    return GetMagnitudeResponse(sections, ResponsePoint(frequency, sampleRate));
}

double GetMagnitudeResponse(std::span<const Filter<double>> sections, const ResponsePoint& point)
{
    const auto evaluate = [&point](double c0, double c1, double c2) {
        return YComplex<double>{c0 + c1 * point.cosine + c2 * point.doubleCosine,
                                c1 * point.sine + c2 * point.doubleSine};
    };

    double magnitude = 1.0;
    for (const Filter<double>& section : sections)
    {
        const auto& c = section.GetCoefficients();
        YComplex<double> response = evaluate(c.b0, c.b1, c.b2);
        response /= evaluate(1.0, c.a1, c.a2);
        magnitude *= response.GetMagnitude();
    }
    return magnitude;
}
} // namespace YAudioFilters
