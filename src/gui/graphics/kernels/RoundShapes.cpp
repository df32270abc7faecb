#include "gui/graphics/kernels/Painter.h"
#include "gui/graphics/kernels/Shapes.h"

#include <cmath>

// Coverages follow from single-precision steps in exactly this order.

using namespace kernels;

namespace
{
/// The centres of the four quarter circles of a round shape. In a circle they coincide.
struct Corners
{
    Coord left;
    Coord top;
    Coord right;
    Coord bottom;
    Coord radius;
};

Corners CornersOf(const YRect& rect, int wantedRadius)
{
    const Coord shorterSide = std::min(Coord{rect.right} - rect.left, Coord{rect.bottom} - rect.top);
    const Coord radius = std::clamp<Coord>(wantedRadius, 0, std::min<Coord>(shorterSide / 2, kMaxArcRadius));
    return {rect.left + radius, rect.top + radius, rect.right - radius, rect.bottom - radius, radius};
}

bool MissesClip(YPoint center, int radius, const YBitmap& bitmap)
{
    return !YRect::FromCorners(center, center).Inset(-radius, -radius).Intersects(bitmap.GetClipRect());
}

/// Where an arc crosses column x of its first octant: y is the first row outside the circle, and the row before it
/// gets the rest of the coverage (Wu's method).
struct ArcColumn
{
    ArcColumn(Coord radius, Coord column) : x(column)
    {
        const float exact = std::sqrt(static_cast<float>(radius * radius - x * x));
        y = static_cast<Coord>(exact + 1.0f);
        coverage = static_cast<int>(255.0f - 255.0f * std::abs(static_cast<float>(y) - exact)) & 255;
    }

    Coord x;
    Coord y;
    int coverage;
};

/// Draws the four arcs, without the pixels on their axes.
void PaintArcs(const auto& painter, const Corners& corners)
{
    if (corners.radius < 1)
        return;

    const auto plotCorners = [&](Coord x, Coord y, int coverage) {
        painter.Plot(corners.right + x, corners.bottom + y, coverage);
        painter.Plot(corners.right + x, corners.top - y, coverage);
        painter.Plot(corners.left - x, corners.bottom + y, coverage);
        painter.Plot(corners.left - x, corners.top - y, coverage);
    };
    // A pixel on the diagonal is its own mirror image, and one beyond it belongs to the other octant.
    const auto plotOctants = [&](Coord x, Coord y, int coverage) {
        if (y >= x)
            plotCorners(x, y, coverage);
        if (y > x)
            plotCorners(y, x, coverage);
    };

    for (ArcColumn column(corners.radius, 1);; column = ArcColumn(corners.radius, column.x + 1))
    {
        plotOctants(column.x, column.y, column.coverage);
        if (column.coverage < kFullCoverage)
            plotOctants(column.x, column.y - 1, kFullCoverage - column.coverage);
        if (column.y <= column.x + 1)
            break;
    }
}

/// Full up to the radius, fading to nothing one pixel further out.
int RimCoverage(Coord radius, Coord dx, Coord dy)
{
    const float inside = static_cast<float>(radius) - std::sqrt(static_cast<float>(dx * dx + dy * dy)) + 1.0f;
    return static_cast<int>(std::clamp(inside, 0.0f, 1.0f) * 255.0f);
}

/// Half the width of a row of a disc, measured at the row's edge nearer the centre.
Coord DiscHalfWidth(Coord radius, Coord dy)
{
    const double edge = static_cast<double>(std::abs(static_cast<float>(dy))) - 0.5;
    const double square = std::max(static_cast<double>(radius * radius) - edge * edge, 0.0);
    return static_cast<Coord>(std::sqrt(static_cast<float>(square)) + 0.5f);
}

Coord CornerHalfWidth(Coord radius, Coord dy)
{
    const float edge = std::abs(static_cast<float>(dy)) - 0.5f;
    return static_cast<Coord>(std::sqrt(static_cast<float>(radius * radius) - edge * edge) + 0.99f);
}

void PaintDisc(const auto& painter, Coord centerX, Coord centerY, Coord radius)
{
    const YRect& clip = painter.GetClip();
    const Coord firstRow = std::max(clip.top - centerY, -radius);
    const Coord lastRow = std::min(clip.bottom - centerY, radius);
    for (Coord dy = firstRow; dy <= lastRow; ++dy)
    {
        const Coord y = centerY + dy;
        const Coord halfWidth = DiscHalfWidth(radius, dy);
        const Coord first = std::max(clip.left - centerX, -halfWidth);
        const Coord last = std::min(clip.right - centerX, halfWidth);
        const auto plotRim = [&](Coord dx) { painter.Plot(centerX + dx, y, RimCoverage(radius, dx, dy)); };

        // The top and bottom rows lie along the rim; the others only cross it at their ends.
        if ((dy == firstRow && dy < 0) || dy == lastRow || last <= first)
        {
            for (Coord dx = first; dx <= last; ++dx)
                plotRim(dx);
            continue;
        }
        plotRim(first);
        painter.Fill(centerX + first + 1, y, centerX + last - 1, y);
        plotRim(last);
    }
}

/// One row of the two upper corners (dy < 0) or of the two lower ones.
void PaintCornerRow(const auto& painter, const Corners& corners, Coord dy)
{
    const Coord y = (dy < 0 ? corners.top : corners.bottom) + dy;
    if (y < painter.GetClip().top || y > painter.GetClip().bottom)
        return;

    const Coord halfWidth = CornerHalfWidth(corners.radius, dy);
    const Coord firstOnRim = std::abs(dy) == corners.radius ? 0 : halfWidth;
    for (Coord dx = firstOnRim; dx <= halfWidth; ++dx)
    {
        const int coverage = RimCoverage(corners.radius, dx, dy);
        painter.Plot(corners.right + dx, y, coverage);
        if (dx > 0)
            painter.Plot(corners.left - dx, y, coverage);
    }
    painter.Fill(corners.left - std::max<Coord>(firstOnRim - 1, 0), y, corners.right + firstOnRim - 1, y);
}
} // namespace

void CircleAA(YBitmap& bitmap, YPoint center, int radius, YColor color, YColorOp op)
{
    if (radius < 0 || radius > kMaxArcRadius || MissesClip(center, radius, bitmap))
        return;

    const Coord x = center.x;
    const Coord y = center.y;
    Paint(bitmap, color, op, [&](const auto& painter) {
        painter.Plot(x, y + radius);
        painter.Plot(x, y - radius);
        painter.Plot(x + radius, y);
        painter.Plot(x - radius, y);
        PaintArcs(painter, {x, y, x, y, radius});
    });
}

void FillCircleAA(YBitmap& bitmap, YPoint center, int radius, YColor color, YColorOp op)
{
    if (radius > 0 && !MissesClip(center, radius, bitmap))
        Paint(bitmap, color, op, [&](const auto& painter) { PaintDisc(painter, center.x, center.y, radius); });
}

void RoundRectangleKernel(YBitmap& bitmap, const YRect& rect, int radius, YColor color, YColorOp op)
{
    if (!rect.Intersects(bitmap.GetClipRect()))
        return;

    const Corners corners = CornersOf(rect, radius);
    Paint(bitmap, color, op, [&](const auto& painter) {
        painter.Fill(corners.left, rect.top, corners.right, rect.top);
        painter.Fill(corners.left, rect.bottom, corners.right, rect.bottom);
        painter.Fill(rect.left, corners.top, rect.left, corners.bottom);
        painter.Fill(rect.right, corners.top, rect.right, corners.bottom);
        PaintArcs(painter, corners);
    });
}

void FillRoundRectangleKernel(YBitmap& bitmap, const YRect& rect, int radius, YColor color, YColorOp op)
{
    if (!rect.Intersects(bitmap.GetClipRect()))
        return;

    const Corners corners = CornersOf(rect, radius);
    Paint(bitmap, color, op, [&](const auto& painter) {
        if (corners.radius == 0)
        {
            painter.Fill(rect.left, rect.top, rect.right, rect.bottom);
            return;
        }
        painter.Fill(rect.left, corners.top, rect.right, corners.bottom - 1);
        for (Coord dy = -corners.radius; dy <= corners.radius; ++dy)
            PaintCornerRow(painter, corners, dy);
    });
}
