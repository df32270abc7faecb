#include "dsp/filters/iir/FilterResponse.h"

#include "dsp/filters/YComplex.h"

#include <cmath>
#include <numbers>

namespace YAudioFilters
{
double GetMagnitudeResponse(std::span<const Filter<double>> sections, double frequency, double sampleRate)
{
    const double angle = 2.0 * std::numbers::pi * frequency / sampleRate;
    const YComplex<double> oneBack{std::cos(angle), -std::sin(angle)};
    const YComplex<double> twoBack{std::cos(2.0 * angle), -std::sin(2.0 * angle)};
    const auto evaluate = [&](double c0, double c1, double c2) {
        return YComplex<double>{c0 + c1 * oneBack.real + c2 * twoBack.real,
                                c1 * oneBack.imaginary + c2 * twoBack.imaginary};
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
