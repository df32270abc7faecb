/*
 * Draws a line for each value and remembers in paintedPlaces_ where it went. RedrawMoved()
 * compares those places with the present ones and invalidates only the columns that differ. It
 * leaves the record alone, so until the next Paint() further calls still compare with what was
 * last painted.
 */
#include "gui/graphs/ranges/YVerticalLineGraph.h"

#include "core/math/Rounding.h"
#include "gui/graphics/drawers/YDrawer.h"
#include "gui/graphics/drawers/YDrawerClipSaver.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "gui/graphs/editor/YGraphOverlayPainter.h"

#include <cmath>
#include <limits>

namespace
{
constexpr int kLineAlpha = 100;
constexpr double kNowhere = std::numeric_limits<double>::quiet_NaN();

/// Whether the two places draw the same pixels.
bool IsSamePlace(double a, double b)
{
    // NaN is unequal even to itself, so a line that stays left out needs the second test to count
    // as unmoved.
    return a == b || (std::isnan(a) && std::isnan(b));
}
} // namespace

double YVerticalLineGraphBase::PlaceOf(double value) const
{
    // Written as a negation so that a NaN value, which fails both comparisons, is left out too.
    // Both ends of the range are included.
    if (!(value >= mapping_.range.xMinimum && value <= mapping_.range.xMaximum))
        return kNowhere;
    const double pixel = mapping_.x.ToPixel(value);
    return wholePixels ? RoundHalfUp(pixel) : pixel;
}

void YVerticalLineGraphBase::Paint(YGraphEditor& editor, YDrawer& drawer)
{
    const YRect& area = editor.GetDrawingArea();
    const YDrawerClipSaver clip(drawer, area);
    const YColor color = GetColor(drawer);
    // An opaque color of alpha 255 gives 256 * 100 / 256 = 100, and alpha 127 gives 50.
    const int alpha = (color.alpha + 1) * kLineAlpha / 256;
    const auto line = [&](double x, int lineAlpha) {
        drawer.MoveToF({x, double(area.top)});
        drawer.LineToF({x, double(area.bottom)}, color.WithAlpha(lineAlpha));
    };
    const std::span<const double> values = GetValues();
    paintedPlaces_.resize(values.size());
    for (std::size_t index = 0; index < values.size(); ++index)
    {
        const double x = paintedPlaces_[index] = PlaceOf(values[index]);
        if (std::isnan(x))
            continue;
        line(x, alpha);
        // The glow fades with distance: from an alpha of 100 it goes to 50, 33 and 25.
        for (int distance = 1; distance <= glowLeft; ++distance)
            line(x - distance, alpha / (distance + 1));
        for (int distance = 1; distance <= glowRight; ++distance)
            line(x + distance, alpha / (distance + 1));
    }
}

void YVerticalLineGraphBase::RedrawMoved(YGraphEditor& editor)
{
    const std::span<const double> values = GetValues();
    YOverlayPainter* const painter = GetOverlayPainter();
    // Differing sizes mean that the record does not belong to these values, as before the first
    // painting, when it is empty.
    if (painter == nullptr || paintedPlaces_.size() != values.size())
    {
        editor.RedrawGraph(*this);
        return;
    }
    // A smoothed line touches the pixels on either side of its place.
    const YRect& area = editor.GetDrawingArea();
    const YPoint corner = editor.GetHandleArea().GetTopLeft();
    const auto invalidateColumns = [&](double x) {
        if (std::isnan(x))
            return;
        // A line at 10.5 without glow gives 9 as the left edge and 12 as the right.
        const YRect columns{static_cast<int>(std::floor(x)) - glowLeft - 1, area.top,
                            static_cast<int>(std::ceil(x)) + glowRight + 1, area.bottom};
        painter->InvalidateRect(columns.Intersected(area).Translated(-corner));
    };
    for (std::size_t index = 0; index < values.size(); ++index)
    {
        const double place = PlaceOf(values[index]);
        if (IsSamePlace(place, paintedPlaces_[index]))
            continue;
        // The old columns have to be cleared and the new ones drawn, so both are invalidated.
        invalidateColumns(paintedPlaces_[index]);
        invalidateColumns(place);
    }
}
