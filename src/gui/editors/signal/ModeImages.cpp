#include "gui/editors/signal/ModeImages.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr YSize kSize{24, 16};
constexpr double kHalfHeight = 5.5;  ///< of the wave, in pixels
constexpr double kStrokeWidth = 1.6; ///< of the wave
constexpr int kBarCount = 6;
constexpr int kBarWidth = 2;
constexpr int kBarPitch = 4;

/// How much of a pixel a stroke covers, from its distance to the stroke's middle line.
std::uint8_t Coverage(double distance)
{
    const double covered = std::clamp(kStrokeWidth / 2 + 0.5 - distance, 0.0, 1.0);
    return static_cast<std::uint8_t>(std::lround(covered * 255.0));
}
} // namespace

YAlphaMask MakeShapeModeImage()
{
    YAlphaMask mask;
    mask.SetSize(kSize);
    const double middle = (kSize.height - 1) / 2.0;
    for (int x = 0; x < kSize.width; ++x)
    {
        // One period across the picture; the distance is measured along the slope for an even stroke.
        const double angle = 2.0 * std::numbers::pi * (x + 0.5) / kSize.width;
        const double y = middle - kHalfHeight * std::sin(angle);
        const double slope = kHalfHeight * 2.0 * std::numbers::pi / kSize.width * std::cos(angle);
        const double stretch = std::sqrt(1.0 + slope * slope);
        for (int row = 0; row < kSize.height; ++row)
            mask.SetValue(x, row, Coverage(std::abs(row - y) / stretch));
    }
    mask.BuildSpans();
    return mask;
}

YAlphaMask MakeHarmonicsModeImage()
{
    YAlphaMask mask;
    mask.SetSize(kSize);
    for (int bar = 0; bar < kBarCount; ++bar)
    {
        // The level of harmonic n falls as 1 / n.
        const int height = static_cast<int>(std::lround((kSize.height - 2) / (bar + 1.0)));
        const int left = 1 + bar * kBarPitch;
        for (int x = left; x < left + kBarWidth; ++x)
        {
            for (int row = kSize.height - 1 - std::max(height, 1); row < kSize.height - 1; ++row)
                mask.SetValue(x, row, 255);
        }
    }
    mask.BuildSpans();
    return mask;
}
