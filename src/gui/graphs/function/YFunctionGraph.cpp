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

    const YColor color = GetColor(drawer);
    const YColor fillColor = color.WithScaledAlpha(fillOpacity);
    const YGraphRange& limits = mapping_.range;
    const int baseRow = RoundHalfUpToInt(mapping_.y.ToPixel(baseValue));
    double previous = 0.0;
    for (int column = columns.left; column <= columns.right; ++column)
    {
        // Written so that a NaN ends at the bottom of the range.
        const double value = Evaluate(mapping_.x.ToValue(column));
        const double limited = std::max(limits.yMinimum, std::min(value, limits.yMaximum));
        const double row = mapping_.y.ToPixel(limited);
        if (fill)
        {
            const int end = RoundHalfUpToInt(row);
            drawer.FillRectangle({column, std::min(end, baseRow), column, std::max(end, baseRow)}, fillColor);
        }
        if (line && column != columns.left)
        {
            const double x = column;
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
        previous = row;
    }
}
