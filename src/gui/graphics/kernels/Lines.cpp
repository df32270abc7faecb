#include "gui/graphics/kernels/Lines.h"

#include "gui/graphics/geometry/SegmentClipping.h"
#include "gui/graphics/kernels/Painter.h"

#include <cmath>
#include <cstdlib>

using namespace kernels;

namespace
{
/// Bresenham's walk, calling plot(major, minor, coverage). At each step the pixel nearest to the ideal line and its
/// neighbour on the line's side share the full coverage. The ends lie in a bitmap, so nothing overflows.
void WalkMajorAxis(int major, int minor, int majorEnd, int minorEnd, auto&& plot)
{
    constexpr int kSubPixels = 256;
    const int length = std::abs(majorEnd - major);
    const int rise = std::abs(minorEnd - minor);
    const int step = majorEnd < major ? -1 : 1;
    const int side = minorEnd < minor ? -1 : 1;

    int distance = 0; // from the pixel's centre to the line, towards `side`, in 1/length pixel
    for (; major != majorEnd; major += step)
    {
        const int offset = distance * kSubPixels / length;
        plot(major, minor, kFullCoverage - std::abs(offset));
        if (offset != 0)
            plot(major, offset > 0 ? minor + side : minor - side, std::abs(offset));

        distance += rise;
        if (2 * distance >= length)
        {
            distance -= length;
            minor += side;
        }
    }
    plot(majorEnd, minorEnd, kFullCoverage);
}

/// Calls plot(x, y, coverage); neighbours of the clipped line may lie just outside the rectangle.
void WalkLine(const YRect& clip, YPoint from, YPoint to, auto&& plot)
{
    if (!ClipSegment(clip, from, to))
        return;
    if (std::abs(to.x - from.x) > std::abs(to.y - from.y))
        WalkMajorAxis(from.x, from.y, to.x, to.y, plot);
    else
        WalkMajorAxis(from.y, from.x, to.y, to.x, [&](int y, int x, int coverage) { plot(x, y, coverage); });
}

/// Spreads one dot over the four pixels around it.
void Splat(const auto& painter, YPointF point)
{
    const int x = static_cast<int>(point.x);
    const int y = static_cast<int>(point.y);
    const int right = static_cast<int>((point.x - x) * 255.0) & 255;
    const int below = static_cast<int>((point.y - y) * 255.0) & 255;
    const auto plot = [&](int column, int row, int weight) {
        if (weight >= 256)
            painter.Plot(column, row, weight >> 8);
    };
    plot(x + 1, y + 1, (right + 1) * below);
    plot(x + 1, y, (right + 1) * (255 - below));
    plot(x, y + 1, (256 - right) * below);
    plot(x, y, (256 - right) * (255 - below));
}

void WalkLineF(const auto& painter, YPointF from, YPointF to)
{
    constexpr double kNearlyVertical = 0.001;
    constexpr double kEndTolerance = 1.2e-38f;
    if (!ClipSegmentF(painter.GetClip(), from, to))
        return;

    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::sqrt(dy * dy + dx * dx);
    YPointF step = length == 0.0 ? YPointF{1.0, 0.0} : YPointF{dx * (1.0 / length), dy * (1.0 / length)};

    // The walk ends by x, unless x hardly moves.
    const bool endsByY = std::abs(step.x) < kNearlyVertical;
    if (endsByY && from.y > to.y)
    {
        std::swap(from, to);
        step = {-step.x, -step.y};
    }
    const auto progress = endsByY ? &YPointF::y : &YPointF::x;
    for (YPointF dot = from; dot.*progress <= to.*progress + kEndTolerance; dot = {dot.x + step.x, dot.y + step.y})
        Splat(painter, dot);
}
} // namespace

void DrawLine(YBitmap& bitmap, YPoint from, YPoint to, YColor color, YColorOp op)
{
    Paint(bitmap, color, op, [&](const auto& painter) {
        WalkLine(painter.GetClip(), from, to, [&](int x, int y, int coverage) { painter.Plot(x, y, coverage); });
    });
}

void DrawLineF(YBitmap& bitmap, YPointF from, YPointF to, YColor color, YColorOp op)
{
    Paint(bitmap, color, op, [&](const auto& painter) { WalkLineF(painter, from, to); });
}

void DrawLineAlternating(YBitmap& bitmap, YPoint from, YPoint to, YColor even, YColor odd)
{
    using Blender = Painter<Rule<YColorOp::Alphablend>>;
    const Blender evenPainter(bitmap, even);
    const Blender oddPainter(bitmap, odd);
    WalkLine(evenPainter.GetClip(), from, to,
             [&](int x, int y, int) { ((x + y) % 2 == 0 ? evenPainter : oddPainter).Plot(x, y); });
}
