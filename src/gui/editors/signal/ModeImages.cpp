#include "gui/editors/signal/ModeImages.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Measures at kModeImageSize, in pixels
constexpr double kHalfHeight = 5.5;  ///< of the wave
constexpr double kStrokeWidth = 1.6; ///< of the wave
constexpr int kBarCount = 6;
constexpr double kBarWidth = 2.0;
constexpr double kBarPitch = 4.0;
constexpr double kBarMargin = 1.0; ///< left of the first bar, and below and above the bars

struct Scale
{
    double x;
    double y;
};

Scale ScaleOf(YSize size)
{
    return {static_cast<double>(size.width) / kModeImageSize.width,
            static_cast<double>(size.height) / kModeImageSize.height};
}

int Round(double pixels)
{
    return static_cast<int>(std::lround(pixels));
}

/// How much of a pixel a stroke covers, from its distance to the stroke's middle line.
std::uint8_t Coverage(double distance, double strokeWidth)
{
    const double covered = std::clamp(strokeWidth / 2 + 0.5 - distance, 0.0, 1.0);
    return static_cast<std::uint8_t>(std::lround(covered * 255.0));
}
} // namespace

YAlphaMask MakeShapeModeImage(YSize size)
{
    const Scale scale = ScaleOf(size);
    const double halfHeight = kHalfHeight * scale.y;
    const double strokeWidth = kStrokeWidth * std::min(scale.x, scale.y);
    YAlphaMask mask;
    mask.SetSize(size);
    const double middle = (size.height - 1) / 2.0;
    for (int x = 0; x < size.width; ++x)
    {
        // One period across the picture; the distance is measured along the slope for an even stroke.
        const double angle = 2.0 * std::numbers::pi * (x + 0.5) / size.width;
        const double y = middle - halfHeight * std::sin(angle);
        const double slope = halfHeight * 2.0 * std::numbers::pi / size.width * std::cos(angle);
        const double stretch = std::sqrt(1.0 + slope * slope);
        for (int row = 0; row < size.height; ++row)
            mask.SetValue(x, row, Coverage(std::abs(row - y) / stretch, strokeWidth));
    }
    mask.BuildSpans();
    return mask;
}

YAlphaMask MakeHarmonicsModeImage(YSize size)
{
    const Scale scale = ScaleOf(size);
    const int width = std::max(Round(kBarWidth * scale.x), 1);
    const int bottom = size.height - std::max(Round(kBarMargin * scale.y), 1);
    const int tallest = bottom - Round(kBarMargin * scale.y);
    YAlphaMask mask;
    mask.SetSize(size);
    for (int bar = 0; bar < kBarCount; ++bar)
    {
        // The level of harmonic n falls as 1 / n.
        const int height = std::max(Round(tallest / (bar + 1.0)), 1);
        const int left = Round((kBarMargin + bar * kBarPitch) * scale.x);
        for (int x = left; x < left + width; ++x)
        {
            for (int row = bottom - height; row < bottom; ++row)
                mask.SetValue(x, row, 255);
        }
    }
    mask.BuildSpans();
    return mask;
}
