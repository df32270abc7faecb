/*
 * Turns the settings into two lines that meet at the threshold, and the knee bounds that GetGain()
 * compares levels with.
 */
#include "products/compressor/CompressorCurve.h"

#include <numbers>

namespace
{
/// How far along both lines the largest knee reaches from the corner.
constexpr double kKneeReach = 0.25;
// Keeps a wide knee's start above zero, so that GetGain() returns the makeup for silence before it
// divides by the level.
constexpr double kLowestKneeStart = 1e-20;
} // namespace

// Threshold 0.25 at ratio 2 gives full scale 0.5, slope 1/3 and, maximized, makeup 2. Slope and
// intercept come before the knee, which calls Compress().
void CompressorCurve::Setup(const Settings& settings) noexcept
{
    const double threshold = settings.threshold;
    const double fullScaleLevel = std::pow(threshold, 1.0 - 1.0 / settings.ratio);
    threshold_ = threshold;
    fullScaleLevel_ = fullScaleLevel;
    slope_ = threshold == 1.0 ? 1.0 : (fullScaleLevel - threshold) / (1.0 - threshold);
    intercept_ = threshold - threshold * slope_;
    makeup_ = settings.maximize ? 1.0 / fullScaleLevel : 1.0;

    knee_ = settings.knee;
    kneeStart_ = kneeEnd_ = threshold;
    if (knee_ == Knee::Hard || slope_ == 1.0)
        return;

    kneeStart_ = std::max(kLowestKneeStart, threshold - settings.kneeSize * kKneeReach / std::numbers::sqrt2);
    kneeEnd_ = threshold + (threshold - kneeStart_) * std::numbers::sqrt2 / std::hypot(slope_, 1.0);
    const double width = kneeEnd_ - kneeStart_;
    const double rise = Compress(kneeEnd_) - kneeStart_;
    if (width > 0.0)
    {
        chordSlope_ = rise / width;
        arcOffset_ = (rise * slope_ + width) / (1.0 - slope_);
    }
}
