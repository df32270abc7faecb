#include "gui/graphs/function/YFunctionGraph.h"

#include "core/math/Rounding.h"
#include "gui/graphics/drawers/YDrawer.h"
#include "gui/graphics/drawers/YDrawerClipSaver.h"
#include "gui/graphs/editor/YGraphEditor.h"

#include <algorithm>

void YFunctionGraph::Paint(YGraphEditor& editor, YDrawer& drawer)
{
    const YRect& area = editor.GetDrawingArea();
    const YDrawerClipSaver clip(drawer, area);
    const YRect clipped = drawer.GetClipRect();
    if (clipped.IsEmpty())
        return;
    PrepareFunction(editor);

    // The lines from the columns beside the clip reach into it, as they do when the whole area paints.
    const int reach = GetLineReach();
    const YRect columns{std::max(area.left, clipped.left - reach), clipped.top,
                        std::min(area.right, clipped.right + reach), clipped.bottom};
    rows_.clear();
    for (int column = columns.left; column <= columns.right; ++column)
        rows_.push_back(GetRow(column));

    // The whole area first, in runs along its rows, and the line over it.
    const YColor color = GetColor(drawer);
    if (fill)
    {
        const int baseRow = RoundHalfUpToInt(mapping_.y.ToPixel(baseValue));
        spans_.clear();
        for (const double row : rows_)
        {
            const int end = RoundHalfUpToInt(row);
            spans_.push_back({std::min(end, baseRow), std::max(end, baseRow)});
        }
        drawer.FillColumns({columns.left, 0}, spans_, color.WithScaledAlpha(fillOpacity));
    }
    if (line)
        PaintLine(drawer, columns.left, color);
}

double YFunctionGraph::GetRow(int column) const
{
    // Written so that a NaN ends at the bottom of the range.
    const YGraphRange& limits = mapping_.range;
    const double value = Evaluate(mapping_.x.ToValue(column));
    return mapping_.y.ToPixel(std::max(limits.yMinimum, std::min(value, limits.yMaximum)));
}

void YFunctionGraph::PaintLine(YDrawer& drawer, int left, YColor color) const
{
    // A line touches at most a row beyond its ends, and the thick one a row below that; one that lies wholly above or
    // below the clip rectangle draws nothing.
    constexpr double kRowsBeyondEnds = 2.0;
    const YRect clip = drawer.GetClipRect();
    const double above = clip.top - kRowsBeyondEnds - (thick ? 1.0 : 0.0);
    const double below = clip.bottom + kRowsBeyondEnds;
    for (std::size_t index = 1; index < rows_.size(); ++index)
    {
        const double x = left + static_cast<double>(index);
        const double previous = rows_[index - 1];
        const double row = rows_[index];
        if (std::max(previous, row) < above || std::min(previous, row) > below)
            continue;
        drawer.MoveToF({x - 1.0, previous});
        drawer.LineToF({x, row}, color);
        if (thick)
        {
            drawer.MoveToF({x - 1.0, previous + 1.0});
            drawer.LineToF({x, row + 1.0}, color);
            drawer.MoveToF({x - 2.0, previous + 1.0});
            drawer.LineToF({x - 1.0, row + 1.0}, color);
            drawer.MoveToF({x, previous + 1.0});
            drawer.LineToF({x + 1.0, row + 1.0}, color);
        }
    }
}
