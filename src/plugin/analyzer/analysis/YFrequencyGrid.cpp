/*
 * Maps the bins of an FFT to points spaced evenly in log frequency. SetAnalysis() works out where
 * each point falls among the bins and how many of the first points need interpolation.
 * Interpolate() fills those by way of logarithms, gives the others the maximum of a run of bins,
 * and zeroes the points that lie too high.
 */
#include "plugin/analyzer/analysis/YFrequencyGrid.h"

#include "dsp/primitives/VecMath.h"

#include <algorithm>
#include <cmath>
#include <utility>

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
        // From 20 to 20000 Hz is 3 decades, so 3 points would lie at about 63, 632 and 6325 Hz.
        frequencies_[i] = static_cast<float>(std::pow(10.0, logMinimum + (i + 0.5) * decades / pointCount));
        if (frequencies_[i] <= highest)
            bins_.push_back(static_cast<float>(frequencies_[i] * binsPerHertz));
    }
    interpolatedCount_ = 0;
    // A point counts while it lies at most one bin above the one before: positions 3.2, 4.1 and
    // 5.3 give a count of 2.
    while (interpolatedCount_ < std::ssize(bins_) &&
           (interpolatedCount_ == 0 || bins_[interpolatedCount_] - 1.0f <= bins_[interpolatedCount_ - 1]))
        ++interpolatedCount_;
    // The last interpolated point also needs the bin above it: position 4.1 reads bins 4 and 5,
    // which takes 6 logarithms.
    const int binsBelow = interpolatedCount_ > 0 ? static_cast<int>(bins_[interpolatedCount_ - 1]) + 2 : 0;
    logarithms_.assign(binsBelow, 0.0f);
    exponents_.assign(interpolatedCount_, 0.0f);
    format_ = format;
}

void YFrequencyGrid::Interpolate(std::span<const float> magnitudes, std::span<float> points) noexcept
{
    const int lastBin = static_cast<int>(magnitudes.size()) - 1;
    const int count = GetMeasurableCount();
    const auto binOf = [&](int point) { return std::min(static_cast<int>(bins_[point]), lastBin); };

    // Below, a point is exp(ln below + share * (ln above - ln below)), with the logarithms and the exponentials taken
    // for the whole array at once.
    const int interpolated = std::min(interpolatedCount_, count);
    const int logCount = std::min(static_cast<int>(logarithms_.size()), lastBin + 1);
    if (interpolated > 0 && logCount > 0)
        VecLnF32(magnitudes.data(), logarithms_.data(), logCount);
    const auto pairOf = [&](int point) {
        const int bin = binOf(point);
        return std::pair{bin, std::min(bin + 1, lastBin)};
    };
    const auto isAudible = [&](int below, int above) { return magnitudes[below] > 0.0f && magnitudes[above] > 0.0f; };
    for (int point = 0; point < interpolated; ++point)
    {
        const auto [below, above] = pairOf(point);
        const float share = bins_[point] - static_cast<float>(below);
        const float logBelow = logarithms_[below];
        exponents_[point] = isAudible(below, above) ? logBelow + share * (logarithms_[above] - logBelow) : 0.0f;
    }
    if (interpolated > 0)
        VecExpF32(exponents_.data(), points.data(), interpolated);
    for (int point = 0; point < interpolated; ++point)
    {
        // Where a bin is silent, its logarithm is not finite.
        const auto [below, above] = pairOf(point);
        if (!isAudible(below, above))
        {
            const double share = static_cast<double>(bins_[point]) - below;
            // With one bin silent this is 0, unless the point lies exactly on the lower bin:
            // pow(0, 0) is 1, so that bin's value stays.
            points[point] = static_cast<float>(std::pow(double{magnitudes[below]}, 1.0 - share) *
                                               std::pow(double{magnitudes[above]}, share));
        }
    }

    for (int point = interpolated; point < count; ++point)
    {
        // The first measurable point is always interpolated, so there is one before. A point's own
        // bin is left to the next: from bin 10 to bin 14 it takes the largest of 10 to 13.
        const int first = binOf(point - 1);
        points[point] = std::ranges::max(magnitudes.subspan(first, std::max(binOf(point) - first, 1)));
    }
    std::ranges::fill(points.subspan(count), 0.0f);
}
