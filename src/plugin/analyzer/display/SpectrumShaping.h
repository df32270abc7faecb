#pragma once

#include "plugin/analyzer/settings/YAnalyzerSettings.h"

#include <span>

class YGaussianFilter;

/// What a graph makes of a spectrum of linear magnitudes before it shows it, in this order.
struct YSpectrumShaping
{
    double slope = 0.0; ///< dB per octave, rising from the lowest point over the 9.9658 octaves of 20 Hz to 20 kHz
    double gain = 0.0;  ///< dB
    YGaussianFilter* smoothing = nullptr; ///< none, or one of a half-width of 1 or less, leaves the curve as it is
    bool maximizedSmoothing = false;      ///< each point takes its largest weighted neighbour rather than the mean
    int bars = 0;                         ///< groups of points that show their largest value; 0 for a curve
};

/// The bars of a view type: 0 a curve, 1 thirds of octaves, 2 octaves.
int GetViewTypeBars(int viewType) noexcept;

/// Tilts, amplifies, smooths and groups the points in place. Allocates only for a new smoothing width or length.
void ShapeSpectrum(std::span<float> points, const YSpectrumShaping& shaping);

/// Divides by `reference` so that it reads 0 dB; a reference of 1e-6 or less leaves the points.
void NormalizeSpectrum(std::span<float> points, float reference) noexcept;

/// Linear magnitudes to the display's 0..1 for `lowestDecibels`..0 dB. Silence falls to the -200 dB floor, and so
/// below 0. The two spans have one length.
void MapSpectrumToDisplay(std::span<const float> points, std::span<float> display, double lowestDecibels) noexcept;

/// Reads display values at a place 0..1 of the points, in the way that fits how many points share a pixel: between
/// two points where a pixel has one or fewer, and the largest of the points around it where it has more, so that a
/// narrow peak never drops out of a narrow graph.
class YSpectrumSampler
{
public:
    YSpectrumSampler() = default;
    YSpectrumSampler(std::span<const float> display, double pointsPerPixel) noexcept;

    float operator()(double place) const noexcept;

    /// -1 for linear, 0 for the larger of two neighbours, else the reach of the maximum to either side.
    int GetHalfWidth() const noexcept { return halfWidth_; }

private:
    std::span<const float> display_;
    int halfWidth_ = -1;
};

/// The colour of a display value 0..1 between the five stops: each fifth of the range blends one stop into the next,
/// and the last fifth shows the highest stop alone.
YColor BlendColorStops(const YColorStops& stops, float value) noexcept;
