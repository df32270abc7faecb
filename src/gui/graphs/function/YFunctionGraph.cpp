/*
 * Samples the function once for each pixel column inside the clip, then draws the filled area and
 * the line from the same rows. PrepareFunction() runs before the first sample, so a painting works
 * on one state of the data.
 */
#include "gui/graphs/function/YFunctionGraph.h"

#include "core/math/Rounding.h"
#include "gui/graphics/drawers/YDrawer.h"
#include "gui/graphics/drawers/YDrawerClipSaver.h"
#include "gui/graphs/editor/YGraphEditor.h"

#include <algorithm>

void YFunctionGraph::Paint(YGraphEditor& editor, YDrawer& drawer)
{
    const YDrawerClipSaver clip(drawer, editor.GetDrawingArea());
    const YRect columns = drawer.GetClipRect();
    if (columns.IsEmpty())
        return;
    PrepareFunction(editor);

    const YGraphRange& limits = mapping_.range;
    rows_.clear();
    for (int column = columns.left; column <= columns.right; ++column)
    {
        // Written so that a NaN ends at the bottom of the range.
        const double value = Evaluate(mapping_.x.ToValue(column));
        // With a NaN, both comparisons are false: std::min() passes it on and std::max() returns
        // its first argument, the minimum. Swapped arguments would let the NaN through.
        rows_.push_back(mapping_.y.ToPixel(std::max(limits.yMinimum, std::min(value, limits.yMaximum))));
    }

    // The whole area first, in runs along its rows, and the line over it.
    const YColor color = GetColor(drawer);
    if (fill)
    {
        const int baseRow = RoundHalfUpToInt(mapping_.y.ToPixel(baseValue));
        spans_.clear();
        for (const double row : rows_)
        {
            const int end = RoundHalfUpToInt(row);
            // The curve may lie on either side of the base row, so the two are put in order for
            // each column.
            spans_.push_back({std::min(end, baseRow), std::max(end, baseRow)});
        }
        drawer.FillColumns({columns.left, 0}, spans_, color.WithScaledAlpha(fillOpacity));
    }
    if (line)
        PaintLine(drawer, columns.left, color);
}

void YFunctionGraph::PaintLine(YDrawer& drawer, int left, YColor color) const
{
    for (std::size_t index = 1; index < rows_.size(); ++index)
    {
        // Row `index` belongs to column `left + index`. Each segment needs two rows, so a single
        // column draws no line.
        const double x = left + static_cast<double>(index);
        const double previous = rows_[index - 1];
        const double row = rows_[index];
        drawer.MoveToF({x - 1.0, previous});
        drawer.LineToF({x, row}, color);
        if (thick)
        {
            // The same segment again, one pixel lower and then also shifted left and right.
            drawer.MoveToF({x - 1.0, previous + 1.0});
            drawer.LineToF({x, row + 1.0}, color);
            drawer.MoveToF({x - 2.0, previous + 1.0});
            drawer.LineToF({x - 1.0, row + 1.0}, color);
            drawer.MoveToF({x, previous + 1.0});
            drawer.LineToF({x + 1.0, row + 1.0}, color);
        }
    }
}
