/*
 * Chooses which labels of an axis fit, places them and draws them with their ticks. Layout() first
 * works out every mark's size and pixel, then pins the labels at the axis ends, fills the space
 * between from the top end down, and finally converts the results to the drawer's coordinates. The
 * results are stored in the marks themselves and the placement only points to them, so it must be
 * used before the next layout or any change to the list of marks.
 */
#include "gui/graphs/axes/YAxisRenderer.h"

#include "core/math/Negligible.h"
#include "core/math/Rounding.h"
#include "gui/graphics/drawers/YDrawer.h"

#include <algorithm>
#include <limits>

namespace
{
/// The visible window of an axis, as a map from positions on the whole axis to places in the window.
struct WindowMap
{
    // A window from 0.25 to 0.75 has offset -0.25 and scale 2, so position 0.5 maps to 0.5 and
    // 0.75 to 1. The full window maps each position to itself exactly, free of rounding. An empty
    // window would divide by zero.
    WindowMap(double viewFrom, double viewTo) noexcept
        : isFull(IsNegligible(viewFrom) && IsNegligible(viewTo - 1.0)),
          offset(isFull ? 0.0 : -viewFrom),
          scale(isFull ? 1.0 : 1.0 / (viewTo - viewFrom))
    {
    }

    double RelativeOf(double position) const noexcept { return (position + offset) * scale; }

    bool isFull;
    double offset;
    double scale;
};

/// Pixels along the axis: a horizontal one from the rectangle's left to its right edge, a vertical one from 0 to its
/// height, which Flip() then turns to count upwards from the bottom edge.
struct AxisSpan
{
    AxisSpan(const YRect& rect, YAxisOrientation orientation) noexcept
        : isHorizontal(orientation == YAxisOrientation::Horizontal),
          from(isHorizontal ? rect.left : 0),
          to(isHorizontal ? rect.right : rect.bottom - rect.top),
          bottom(rect.bottom)
    {
    }

    double PixelOf(double relative) const noexcept { return (to - from) * relative + from; }
    // With a bottom edge at 200, a vertical pixel of 0 becomes 200 and one of 100 becomes 100, so
    // larger values lie higher up.
    double Flip(double pixel) const noexcept { return isHorizontal ? pixel : bottom - pixel; }

    bool isHorizontal;
    int from;
    int to;
    int bottom;
};

// Until the final conversion, `left` and `right` hold the first and last pixel along the axis, for
// vertical axes too. Both ends are inclusive: an extent of 20 from 100 covers 100 to 119.
void PlaceAlong(YAxisMark& mark, int first)
{
    mark.rect.left = first;
    mark.rect.right = first + mark.extent - 1;
}
} // namespace

void YAxisRendererList::Layout(const YDrawer& drawer, const YRect& rect, YAxisOrientation orientation,
                               MarkPlacement& placement, const YAxisSettings& settings, double viewFrom, double viewTo)
{
    placement.marks.clear();
    placement.points.clear();
    placement.ticks = tickHiddenMarks;
    if (marks_.empty())
        return;

    const WindowMap window(viewFrom, viewTo);
    const AxisSpan span(rect, orientation);
    for (YAxisMark& mark : marks_)
    {
        const YSize size = mark.label.Measure(drawer);
        mark.extent = span.isHorizontal ? size.width : size.height;
        mark.relative = window.RelativeOf(mark.position);
        mark.pixel = span.PixelOf(mark.relative);
    }

    // Labels are placed from the top end down; `upper` and `lower` bound what is still free.
    int upper = std::numeric_limits<int>::max();
    int lower = std::numeric_limits<int>::min();
    std::size_t first = 0;
    std::size_t end = marks_.size();
    std::vector<YAxisMark*>& shown = placement.marks;

    YAxisMark& last = marks_.back();
    // A label at the very end is set inside it instead of being centred, so that it is not cut
    // off. With the end at pixel 200, an extent of 30 and a gap of 10, it covers 171 to 200 and
    // the next label may reach 160 at most.
    if (IsNegligible(last.position - 1.0))
    {
        last.pixel = span.PixelOf(window.RelativeOf(1.0));
        const int pixel = TruncateToInt(last.pixel);
        PlaceAlong(last, pixel - last.extent + 1);
        shown.push_back(&last);
        upper = pixel - settings.gap - last.extent;
        --end;
    }

    YAxisMark* pinnedStart = nullptr;
    // The start label begins at its pixel and reserves its extent plus the gap. Pinned labels take
    // precedence and are not tested for room. A lone mark at 0 is not pinned but centred by the
    // loop below.
    if (marks_.size() >= 2 && IsNegligible(marks_.front().position))
    {
        pinnedStart = &marks_.front();
        pinnedStart->pixel = span.PixelOf(window.RelativeOf(0.0));
        const int pixel = TruncateToInt(pinnedStart->pixel);
        PlaceAlong(*pinnedStart, pixel);
        lower = pixel + pinnedStart->extent + settings.gap;
        first = 1;
    }

    bool anyHidden = false;
    std::vector<double> hiddenPositions;
    // The index is compared before it is decremented, so the unsigned counter can run down to 0
    // without wrapping.
    for (std::size_t index = end; index-- > first;)
    {
        YAxisMark& mark = marks_[index];
        PlaceAlong(mark, TruncateToInt(mark.pixel) - mark.extent / 2);
        // Only overlap is tested here, not the window: in a zoomed view, marks beyond it can be
        // kept with places outside the rectangle.
        if (mark.rect.left < lower || mark.rect.right > upper)
        {
            anyHidden = true;
            const bool isInWindow = window.isFull || (mark.relative >= 0.0 && mark.relative < 1.0);
            if (tickHiddenMarks && isInWindow)
                hiddenPositions.push_back(mark.position);
            continue;
        }
        shown.push_back(&mark);
        // If the label just kept starts at 100 and the gap is 10, the next one may end at 89,
        // which leaves 90 to 99 free.
        upper = mark.rect.left - settings.gap - 1;
    }
    // The marks were collected in descending order, so the start goes last and the reversal puts
    // it first.
    if (pinnedStart != nullptr)
        shown.push_back(pinnedStart);
    std::ranges::reverse(shown);
    std::ranges::reverse(hiddenPositions);

    for (YAxisMark* mark : shown)
    {
        if (span.isHorizontal)
        {
            mark->rect.top = rect.top;
            mark->rect.bottom = rect.bottom;
            continue;
        }
        const int alongFirst = mark->rect.left;
        const int alongLast = mark->rect.right;
        // The ends change places because the axis is turned over: 40 to 49 above a bottom edge of
        // 200 becomes rows 151 to 160. Hidden marks do not get this conversion, which is why ticks
        // are computed afresh from positions.
        mark->rect = {rect.left, rect.bottom - alongLast, rect.right, rect.bottom - alongFirst};
        mark->pixel = span.Flip(mark->pixel);
    }

    if (!tickHiddenMarks)
        return;
    const auto addTick = [&](double position) {
        placement.points.push_back({span.Flip(span.PixelOf(window.RelativeOf(position))), position});
    };
    // One hidden label is enough to suppress the minor ticks, even if its mark lies outside the
    // window and yields no tick itself.
    if (anyHidden)
    {
        std::ranges::for_each(hiddenPositions, addTick);
        return;
    }
    for (const YAxisMark* mark : shown)
        std::ranges::for_each(mark->minorTicks, addTick);
}

void YAxisRenderer::DrawAxis(YDrawer& drawer, const YRect& rect, YAxisOrientation orientation,
                             const YAxisSettings& settings)
{
    MarkPlacement placement;
    // The window is left at its default, the whole axis. The tick points of the placement are not
    // used here; ticks are drawn only at the labels shown.
    Layout(drawer, rect, orientation, placement, settings);

    const YColor tickColor = drawer.GetStdColor(YStdColor::Shape).WithScaledAlpha(128);
    const bool isHorizontal = orientation == YAxisOrientation::Horizontal;
    // A horizontal scale has its ticks at the bottom unless told otherwise, a vertical one at the right.
    const bool farSide = isHorizontal ? !settings.farSide : settings.farSide;
    const int length = settings.tickLength;
    for (YAxisMark* mark : placement.marks)
    {
        const int pixel = TruncateToInt(mark->pixel);
        YContent label = mark->label;
        if (isHorizontal && settings.drawTicks)
        {
            const YRect tick = farSide ? YRect{pixel, rect.bottom - length + 1, pixel, rect.bottom}
                                       : YRect{pixel, rect.top, pixel, rect.top + length - 1};
            drawer.FillRectangle(tick, tickColor);
        }
        else if (!isHorizontal && farSide && settings.drawTicks)
        {
            drawer.FillRectangle({rect.left, pixel, rect.left + length - 1, pixel}, tickColor);
        }
        else if (!isHorizontal && !farSide)
        {
            if (settings.drawTicks)
                drawer.FillRectangle({rect.right - length + 1, pixel, rect.right, pixel}, tickColor);
            label.Edit().alignment = YAlignment::Right;
        }
        label.Draw(drawer, mark->rect);
    }
}
