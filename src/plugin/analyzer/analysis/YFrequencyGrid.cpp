#include "plugin/analyzer/analysis/YFrequencyGrid.h"

#include <algorithm>
#include <cmath>

void YFrequencyGrid::SetAnalysis(int fftSize, double sampleRate, double minimum, double maximum, int pointCount)
{
    const Format format{fftSize, sampleRate, minimum, maximum, pointCount};
    if (format == format_)
        return;

    const double logMinimum = std::log10(minimum);
    const double decades = std::log10(maximum) - logMinimum;
    const double highest = sampleRate * 0.5 - 1.0;
    const double binsPerHertz = fftSize / sampleRate;

    frequencies_.resize(pointCount);
    bins_.clear();
    for (int i = 0; i < pointCount; ++i)
    {
        frequencies_[i] = static_cast<float>(std::pow(10.0, logMinimum + (i + 0.5) * decades / pointCount));
        if (frequencies_[i] <= highest)
            bins_.push_back(static_cast<float>(frequencies_[i] * binsPerHertz));
    }
    format_ = format;
}

void YFrequencyGrid::Interpolate(std::span<const float> magnitudes, std::span<float> points) const noexcept
{
    const int lastBin = static_cast<int>(magnitudes.size()) - 1;
    const int count = GetMeasurableCount();
    const auto binOf = [&](int point) { return std::min(static_cast<int>(bins_[point]), lastBin); };

    // Many points lie between the same two bins, so the logarithms of a pair are taken once for all of them.
    int pairBin = -1;
    double below = 0.0;
    double above = 0.0;
    double logBelow = 0.0;
    double logStep = 0.0;
    bool audible = false; ///< both bins above 0, whose logarithm is finite
    int point = 0;
    for (; point < count && (point == 0 || bins_[point] - 1.0f <= bins_[point - 1]); ++point)
    {
        const int bin = binOf(point);
        if (bin != pairBin)
        {
            pairBin = bin;
            below = magnitudes[bin];
            above = magnitudes[std::min(bin + 1, lastBin)];
            audible = below > 0.0 && above > 0.0;
            if (audible)
            {
                logBelow = std::log(below);
                logStep = std::log(above) - logBelow;
            }
        }
        const double share = static_cast<double>(bins_[point]) - bin;
        points[point] = static_cast<float>(audible ? std::exp(logBelow + share * logStep)
                                                   : std::pow(below, 1.0 - share) * std::pow(above, share));
    }
    for (; point < count; ++point)
    {
        const int first = binOf(point - 1);
        points[point] = std::ranges::max(magnitudes.subspan(first, std::max(binOf(point) - first, 1)));
    }
    std::ranges::fill(points.subspan(count), 0.0f);
}
