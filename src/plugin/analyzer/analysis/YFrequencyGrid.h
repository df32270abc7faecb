#pragma once

#include <span>
#include <vector>

/// Display points, evenly spaced in log frequency, and the way from the bins of an FFT to them.
class YFrequencyGrid
{
public:
    /// Cuts the range (Hz) into `pointCount` cells with a point in the middle of each, for spectra of that FFT.
    /// Does nothing when nothing has changed.
    void SetAnalysis(int fftSize, double sampleRate, double minimum, double maximum, int pointCount);

    /// In Hz; empty before the first SetAnalysis().
    std::span<const float> GetFrequencies() const noexcept { return frequencies_; }

    /// How many of the points lie below half the sample rate.
    int GetMeasurableCount() const noexcept { return static_cast<int>(bins_.size()); }

    /// Turns fftSize / 2 linear magnitudes into one value for each point. Where points lie closer than bins, the
    /// level is interpolated in dB; further up each takes the largest bin since the point before it, so that no peak
    /// is lost. Points that cannot be measured read 0. It works in buffers of its own, so one thread at a time.
    void Interpolate(std::span<const float> magnitudes, std::span<float> points) noexcept;

private:
    struct Format
    {
        int fftSize = 0;
        double sampleRate = 0.0;
        double minimum = 0.0;
        double maximum = 0.0;
        int pointCount = 0;

        bool operator==(const Format&) const = default;
    };

    Format format_;
    std::vector<float> frequencies_;
    std::vector<float> bins_;   ///< the position of each measurable point among the bins
    int interpolatedCount_ = 0; ///< of the first points, which lie closer than bins

    // What Interpolate() computes on the way, sized by SetAnalysis().
    std::vector<float> logarithms_; ///< of the bins below the interpolated points
    std::vector<float> exponents_;  ///< of the interpolated points
};
