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

    int point = 0;
    for (; point < count && (point == 0 || bins_[point] - 1.0f <= bins_[point - 1]); ++point)
    {
        const int bin = binOf(point);
        const double share = static_cast<double>(bins_[point]) - bin;
        const double below = magnitudes[bin];
        const double above = magnitudes[std::min(bin + 1, lastBin)];
        points[point] = static_cast<float>(std::pow(below, 1.0 - share) * std::pow(above, share));
    }
    for (; point < count; ++point)
    {
        const int first = binOf(point - 1);
        points[point] = std::ranges::max(magnitudes.subspan(first, std::max(binOf(point) - first, 1)));
    }
    std::ranges::fill(points.subspan(count), 0.0f);
}
