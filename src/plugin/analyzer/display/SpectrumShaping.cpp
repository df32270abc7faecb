/*
 * Turns a spectrum of linear magnitudes into the values, places and colours that a graph draws.
 * ShapeSpectrum tilts, amplifies, smooths and groups the points in place, NormalizeSpectrum scales
 * them to a reference, and MapSpectrumToDisplay then goes over to decibels. The order matters,
 * because the first two steps multiply and so need linear magnitudes. YSpectrumSampler and
 * BlendColorStops read the mapped values back, for a place along the graph and for a colour.
 */
#include "plugin/analyzer/display/SpectrumShaping.h"

#include "dsp/filters/fir/YGaussianFilter.h"
#include "dsp/primitives/VecMath.h"
#include "dsp/primitives/Vector.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kOctaves = 9.9658;            ///< from 20 Hz to 20 kHz
constexpr float kDecibelsPerNeper = 8.685889f; ///< 20 / ln 10
constexpr float kFloorDecibels = -200.0f;
constexpr int kThirdOctaveBars = 30;
constexpr int kOctaveBars = 10;

// Multiplies each point by a factor that grows geometrically, so the first point keeps its level.
// With 3 dB per octave and 1000 points, a step is 3 * 9.9658 / 1000 = 0.0299 dB, and the last
// point rises by 999 steps, about 29.9 dB.
void ApplySlope(std::span<float> points, double slope)
{
    const double step = std::abs(slope) >= 0.0001 ? std::pow(10.0, slope * (kOctaves / points.size()) * 0.05) : 1.0;
    if (std::abs(step - 1.0) < 1e-50)
        return;
    double factor = 1.0;
    for (float& point : points)
    {
        point = static_cast<float>(point * factor);
        factor *= step;
    }
}

// Neighbouring groups share their bounds, so no point is missed or taken twice even where the
// division leaves a remainder: 100 points in 30 bars start at 0, 3, 6 and 10.
void GroupIntoBars(std::span<float> points, int bars)
{
    const std::size_t count = points.size();
    for (int bar = 0; bar < bars; ++bar)
    {
        const auto group = points.subspan(bar * count / bars, (bar + 1) * count / bars - bar * count / bars);
        // With more bars than points some groups are empty, and there would be no largest element
        // to read.
        if (group.empty())
            continue;
        std::ranges::fill(group, *std::ranges::max_element(group));
    }
}
} // namespace

int GetViewTypeBars(int viewType) noexcept
{
    switch (viewType)
    {
    case 1:
        return kThirdOctaveBars;
    case 2:
        return kOctaveBars;
    default:
        return 0;
    }
}

void ShapeSpectrum(std::span<float> points, const YSpectrumShaping& shaping)
{
    if (points.empty())
        return;
    const auto count = static_cast<std::int32_t>(points.size());
    ApplySlope(points, shaping.slope);
    if (shaping.gain != 0.0)
        VecMulConstF32InPlace(static_cast<float>(std::pow(10.0, shaping.gain * 0.05)), points.data(), count);
    if (shaping.smoothing != nullptr && shaping.smoothing->GetHalfWidth() > 1)
    {
        // Padded with the edges: a circular kernel would carry the lowest frequencies into the highest.
        if (shaping.maximizedSmoothing)
            shaping.smoothing->ApplyMaximum(points, points);
        else
            shaping.smoothing->Apply(points, points, YGaussianFilter::Padding::Edge);
    }
    // Last, so that a bar shows the largest value of the curve as already smoothed.
    if (shaping.bars > 0)
        GroupIntoBars(points, shaping.bars);
}

void NormalizeSpectrum(std::span<float> points, float reference) noexcept
{
    constexpr float kLeastReference = 1e-6f;
    // Near silence the division would blow noise up to full level. A reference of 0.5 doubles the
    // points instead, and a point of 0.5 then reads 0 dB.
    if (reference > kLeastReference)
        VecMulConstF32InPlace(1.0f / reference, points.data(), static_cast<std::int32_t>(points.size()));
}

void MapSpectrumToDisplay(std::span<const float> points, std::span<float> display, double lowestDecibels) noexcept
{
    const auto count = static_cast<std::int32_t>(std::min(points.size(), display.size()));
    VecLnF32(points.data(), display.data(), count);
    const auto lowest = static_cast<float>(lowestDecibels);
    // For a lowest level of -100 dB, a magnitude of 0.1 is -20 dB and maps to (-20 + 100) / 100 =
    // 0.8. The test keeps a level of 0 from dividing by zero.
    const float scale = lowest < 0.0f ? -1.0f / lowest : 1.0f;
    for (float& value : display.first(static_cast<std::size_t>(count)))
    {
        // Silence gives -infinity, and the rounding of a smoothing that went through the FFT may leave a value just
        // below 0, whose logarithm is no number: the floor takes both.
        const float decibels = value * kDecibelsPerNeper;
        value = ((decibels >= kFloorDecibels ? decibels : kFloorDecibels) - lowest) * scale;
    }
}

// Keeps only a view of the display values, which must outlive the sampler. 5 points per pixel give
// a half-width of 2, so 5 points are searched.
YSpectrumSampler::YSpectrumSampler(std::span<const float> display, double pointsPerPixel) noexcept : display_(display)
{
    constexpr double kMostForTwoPoints = 3.0;
    if (pointsPerPixel <= 1.0)
        halfWidth_ = -1;
    else if (pointsPerPixel <= kMostForTwoPoints)
        halfWidth_ = 0;
    else
        halfWidth_ = static_cast<int>(pointsPerPixel) / 2;
}

float YSpectrumSampler::operator()(double place) const noexcept
{
    const int count = static_cast<int>(display_.size());
    if (count < 2)
        return display_.empty() ? 0.0f : display_.front();

    const double position = place * (count - 1);
    // Stops at the last but one point, so that index + 1 exists: at place 1 of 100 points the
    // index is 98 and the share 1, which reads the last point.
    const int index = std::clamp(static_cast<int>(position), 0, count - 2);
    if (halfWidth_ < 0)
    {
        const auto share = static_cast<float>(position - index);
        return (1.0f - share) * display_[index] + share * display_[index + 1];
    }
    if (halfWidth_ == 0)
        return std::max(display_[index], display_[index + 1]);
    const int first = std::max(0, index - halfWidth_);
    const int last = std::min(count - 1, index + halfWidth_);
    return *std::max_element(display_.begin() + first, display_.begin() + last + 1);
}

YColor BlendColorStops(const YColorStops& stops, float value) noexcept
{
    constexpr int kLastBlend = 3;
    const float place = std::clamp(value * 5.0f, 0.0f, 4.0f);
    // A value of 0.5 gives place 2.5, so stop 2 blends into stop 3 with weight 127. From 0.8 on
    // the place is 4, which without this limit would read past the fifth stop.
    const int stop = std::min(static_cast<int>(place), kLastBlend);
    const int weight = static_cast<int>((place - stop) * 255.0f);
    const YColor low = stops[stop];
    const YColor high = stops[stop + 1];
    const auto blend = [weight](std::uint8_t from, std::uint8_t to) {
        return static_cast<std::uint8_t>((from * (255 - weight) + to * weight) >> 8);
    };
    return {blend(low.blue, high.blue), blend(low.green, high.green), blend(low.red, high.red),
            blend(low.alpha, high.alpha)};
}
