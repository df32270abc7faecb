/*
 * Turns the editor's visible window, given as fractions of each range, and its drawing area into
 * the factors that convert values to pixels and back.
 */
#include "gui/graphs/ranges/YGraphWithRanges.h"

#include "gui/graphs/editor/YGraphEditor.h"

YGraphMapping YGraphMapping::Compute(const YGraphEditor& editor, const YGraphRange& range) noexcept
{
    const YGraphView& view = editor.GetView();
    const YRect& area = editor.GetDrawingArea();
    const double xSpan = range.xMaximum - range.xMinimum;
    const double ySpan = range.yMaximum - range.yMinimum;

    // With a range of 0 to 10 and a view of 0.2 to 0.7, firstX is 2 and width is 5; an area 100
    // pixels wide then has a scale of 20.
    const double firstX = xSpan * view.xFrom + range.xMinimum;
    const double width = xSpan * view.xTo + range.xMinimum - firstX;
    const double firstY = ySpan * view.yFrom + range.yMinimum;
    const double height = ySpan * view.yTo + range.yMinimum - firstY;

    YGraphMapping mapping;
    mapping.x = {-firstX, (area.right - area.left) / width, width / (area.right - area.left), double(area.left)};
    mapping.y = {-firstY, (area.top - area.bottom) / height, -(height / (area.bottom - area.top)), double(area.bottom)};
    mapping.xSpanReciprocal = 1.0 / xSpan;
    mapping.ySpanReciprocal = 1.0 / ySpan;
    mapping.range = range;
    return mapping;
}
