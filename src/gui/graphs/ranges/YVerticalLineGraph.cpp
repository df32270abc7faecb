#include "gui/graphs/ranges/YVerticalLineGraph.h"

#include "core/math/Rounding.h"
#include "gui/graphics/drawers/YDrawer.h"
#include "gui/graphics/drawers/YDrawerClipSaver.h"
#include "gui/graphs/editor/YGraphEditor.h"

namespace
{
constexpr int kLineAlpha = 100;
} // namespace

void YVerticalLineGraphBase::Paint(YGraphEditor& editor, YDrawer& drawer)
{
    const YRect& area = editor.GetDrawingArea();
    const YDrawerClipSaver clip(drawer, area);
    const YColor color = GetColor(drawer);
    const int alpha = (color.alpha + 1) * kLineAlpha / 256;
    const auto line = [&](double x, int lineAlpha) {
        drawer.MoveToF({x, double(area.top)});
        drawer.LineToF({x, double(area.bottom)}, color.WithAlpha(lineAlpha));
    };
    for (const double value : GetValues())
    {
        if (!(value >= mapping_.range.xMinimum && value <= mapping_.range.xMaximum))
            continue;
        const double pixel = mapping_.x.ToPixel(value);
        const double x = wholePixels ? RoundHalfUp(pixel) : pixel;
        line(x, alpha);
        for (int distance = 1; distance <= glowLeft; ++distance)
            line(x - distance, alpha / (distance + 1));
        for (int distance = 1; distance <= glowRight; ++distance)
            line(x + distance, alpha / (distance + 1));
    }
}
