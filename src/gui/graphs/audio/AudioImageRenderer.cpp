#include "gui/graphs/audio/AudioImageRenderer.h"

#include "core/math/Rounding.h"
#include "core/object/YException.h"
#include "dsp/audiofiles/SampleValueTransforms.h"
#include "dsp/audiofiles/YAudioData.h"
#include "dsp/primitives/Vector.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/graphics/kernels/Lines.h"
#include "gui/graphics/kernels/PixelRules.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr std::uint8_t kTraceAlpha = 240;
constexpr float kSoftening = 0.2f;

/// Pixels beyond either end of the value axis to which coordinates are clamped.
constexpr int kFarCoordinate = 1 << 20;

double Transform(YSignalScale scale, double value) noexcept
{
    switch (scale)
    {
    case YSignalScale::Magnitude:
        return ValueAbs(value);
    case YSignalScale::Square:
        return ValueSquare(value);
    case YSignalScale::Level90:
        return ValueToLevel90(value);
    case YSignalScale::Level120:
        return ValueToLevel120(value);
    case YSignalScale::Linear:
        break;
    }
    return value;
}

/// Where one channel's trace goes: time along one axis of the bitmap, values along the other.
class TraceLayout
{
public:
    TraceLayout(const YBitmap& bitmap, bool vertical, float minValue, float maxValue, YSignalScale scale) noexcept
        : vertical_(vertical),
          timeExtent_(vertical ? bitmap.GetHeight() : bitmap.GetWidth()),
          valueExtent_(vertical ? bitmap.GetWidth() : bitmap.GetHeight()),
          maxValue_(maxValue),
          pixelsPerValue_(valueExtent_ / (static_cast<double>(maxValue) - minValue)),
          scale_(scale)
    {
    }

    int GetTimeExtent() const noexcept { return timeExtent_; }
    int GetValueExtent() const noexcept { return valueExtent_; }
    bool IsVertical() const noexcept { return vertical_; }

    /// The row (horizontal) or column (vertical) of a value; the largest value is at 0. A value far off the scale,
    /// such as an infinite sample of a damaged file, stays within reach of the line kernel's arithmetic.
    int ValueCoordinate(double value) const noexcept
    {
        const double far = kFarCoordinate;
        return TruncateToInt(std::clamp((maxValue_ - Transform(scale_, value)) * pixelsPerValue_, -far, far));
    }

    /// Where a sample goes: time counts from the left, or upwards from the bottom row.
    YPoint PointAt(int time, double value) const noexcept
    {
        const int across = ValueCoordinate(value);
        return vertical_ ? YPoint{across, timeExtent_ - 1 - time} : YPoint{time, across};
    }

private:
    bool vertical_;
    int timeExtent_;
    int valueExtent_;
    double maxValue_;
    double pixelsPerValue_;
    YSignalScale scale_;
};

/// Each pixel along the time axis shows the span of its samples; consecutive spans always touch.
void DrawSpans(YBitmap& bitmap, const TraceLayout& layout, std::span<const float> samples, const YSignalPen& pen,
               YSignalScale scale)
{
    const std::int64_t count = static_cast<std::int64_t>(samples.size());
    const int extent = layout.GetTimeExtent();
    float previousLow = 0.0f;
    float previousHigh = 0.0f;
    for (int step = 0; step < extent; ++step)
    {
        const std::int64_t begin = step * count / extent;
        const std::int64_t end = (step + 1) * count / extent;
        float low = 0.0f;
        float high = 0.0f;
        if (end > begin)
            VecMinMaxF32(samples.data() + begin, static_cast<std::int32_t>(end - begin), &low, &high);
        // A file's samples that are no numbers leave the pixel to join its neighbours, as an empty one does.
        if (std::isnan(low) || std::isnan(high))
            low = high = 0.0f;
        low = std::min(std::max(low, -1.0f), previousHigh);
        high = std::max(std::min(high, 1.0f), previousLow);

        // A span across zero of a scale without signs reaches from the larger magnitude to the floor.
        const bool foldsOver = scale != YSignalScale::Linear && low < 0.0f && high > 0.0f;
        const int from = layout.ValueCoordinate(foldsOver ? std::max(-low, high) : high);
        const int to = foldsOver ? layout.GetValueExtent() - 1 : layout.ValueCoordinate(low);
        if (layout.IsVertical())
            SpanModulateH(bitmap, from, extent - 1 - step, to, pen);
        else
            SpanModulateV(bitmap, step, from, to, pen);
        previousLow = low;
        previousHigh = high;
    }
}

/// Fewer samples than pixels: the samples joined by lines, from the middle of the value axis at the start.
void DrawPolyline(YBitmap& bitmap, const TraceLayout& layout, std::span<const float> samples, const YSignalPen& pen)
{
    const int extent = layout.GetTimeExtent();
    if (samples.size() == 1)
    {
        if (std::isnan(samples[0]))
            return;
        const int across = layout.ValueCoordinate(samples[0]);
        if (layout.IsVertical())
            DrawLineCopyAlpha(bitmap, {across, 0}, {across, extent}, pen);
        else
            DrawLineCopyAlpha(bitmap, {0, across}, {extent, across}, pen);
        return;
    }

    const int middle = layout.GetValueExtent() / 2;
    YPoint current = layout.IsVertical() ? YPoint{middle, extent - 1} : YPoint{0, middle};
    const double pixelsPerSample = static_cast<double>(extent) / static_cast<double>(samples.size() - 1);
    for (std::size_t index = 0; index < samples.size(); ++index)
    {
        // The line goes on from the last sample that is a number.
        if (std::isnan(samples[index]))
            continue;
        const int time = static_cast<int>(static_cast<double>(index) * pixelsPerSample);
        YPoint point = layout.PointAt(time, samples[index]);
        if (layout.IsVertical())
            point.y = static_cast<int>(static_cast<double>(samples.size() - 1 - index) * pixelsPerSample);
        if (point == current)
            continue;
        DrawLineCopyAlpha(bitmap, current, point, pen);
        current = point;
    }
}

/// A run along one axis, put in order and clipped; empty when it misses the clip rectangle.
bool ClipRun(int fixed, int fixedLow, int fixedHigh, int& from, int& to, int low, int high) noexcept
{
    if (fixed < fixedLow || fixed > fixedHigh)
        return false;
    if (from > to)
        std::swap(from, to);
    from = std::max(from, low);
    to = std::min(to, high);
    return from <= to;
}

YColor Modulated(YColor pixel, const YSignalPen& pen) noexcept
{
    return kernels::Rule<YColorOp::Modulate>::Apply(pixel, pen.color).WithAlpha(pen.storedAlpha);
}
} // namespace

void DrawSignalToBitmap(const YAudioData& data, YBitmap& bitmap, bool vertical, int first, int last, float minValue,
                        float maxValue, YColor oddColor, YColor evenColor, YSignalScale scale)
{
    if (bitmap.GetWidth() < 1 || bitmap.GetHeight() < 1)
        throw YException("Bitmap is not initialized.");
    if (data.GetLength() <= 0)
        return;

    const TraceLayout layout(bitmap, vertical, minValue, maxValue, scale);
    first = std::max(first, 0);
    last = std::min(last, data.GetLength() - 1);
    const int channels = data.GetChannelCount();
    for (int channel = 0; channel < channels && first <= last; ++channel)
    {
        // A single channel takes the colour of a first one, as black would vanish on a dark graph.
        const YColor color = (channel % 2 == 0 ? evenColor : oddColor).WithAlpha(kTraceAlpha);
        const YSignalPen pen{color, kTraceAlpha};
        const std::span<const float> samples = data.GetChannel(channel).subspan(
            static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1));
        if (samples.size() > static_cast<std::size_t>(layout.GetTimeExtent()))
            DrawSpans(bitmap, layout, samples, pen, scale);
        else
            DrawPolyline(bitmap, layout, samples, pen);
    }
    SoftenBitmap(bitmap, kSoftening);
}

void SpanModulateH(YBitmap& bitmap, int x1, int y, int x2, const YSignalPen& pen)
{
    const YRect clip = bitmap.GetClipRect();
    if (!ClipRun(y, clip.top, clip.bottom, x1, x2, clip.left, clip.right))
        return;
    for (YColor& pixel : bitmap.GetRow(y).subspan(static_cast<std::size_t>(x1), static_cast<std::size_t>(x2 - x1 + 1)))
        pixel = Modulated(pixel, pen);
}

void SpanModulateV(YBitmap& bitmap, int x, int y1, int y2, const YSignalPen& pen)
{
    const YRect clip = bitmap.GetClipRect();
    if (!ClipRun(x, clip.left, clip.right, y1, y2, clip.top, clip.bottom))
        return;
    for (int y = y1; y <= y2; ++y)
    {
        YColor& pixel = bitmap.GetRow(y)[static_cast<std::size_t>(x)];
        pixel = Modulated(pixel, pen);
    }
}

void DrawLineCopyAlpha(YBitmap& bitmap, YPoint from, YPoint to, const YSignalPen& pen)
{
    // Copy writes the colour with its alpha scaled by the coverage, which is the stored alpha's fate too.
    DrawLine(bitmap, from, to, pen.color.WithAlpha(pen.storedAlpha), YColorOp::Copy);
}

void SoftenBitmap(YBitmap& bitmap, float strength)
{
    const int width = bitmap.GetWidth();
    const int height = bitmap.GetHeight();
    if (height < 3 || bitmap.IsPaletted())
        return;
    const int weight = static_cast<int>(strength * 255.0f) % 256;
    const auto soften = [weight](int own, int up, int down, int left, int right) {
        const int average = up / 4 + down / 4 + left / 4 + right / 4;
        return static_cast<std::uint8_t>((average * weight + own * (255 - weight)) >> 8);
    };
    for (int y = 1; y < height - 1; ++y)
    {
        const std::span<const YColor> above = bitmap.GetRow(y - 1);
        const std::span<YColor> row = bitmap.GetRow(y);
        const std::span<const YColor> below = bitmap.GetRow(y + 1);
        for (int x = 1; x < width - 1; ++x)
        {
            const auto at = static_cast<std::size_t>(x);
            YColor& pixel = row[at];
            const auto channel = [&](std::uint8_t YColor::*part) {
                pixel.*part =
                    soften(pixel.*part, above[at].*part, below[at].*part, row[at - 1].*part, row[at + 1].*part);
            };
            channel(&YColor::blue);
            channel(&YColor::green);
            channel(&YColor::red);
            channel(&YColor::alpha);
        }
    }
}
