/*
 * Paints a row of bars and turns mouse events into new bar values. Both directions go through the
 * same BarGeometry, built afresh from the editor's area and view on each call, so a bar is set
 * where it is drawn. Mouse handling stores nothing itself: it returns the edit, and the caller
 * checks the index, stores the value and repaints.
 */
#include "gui/graphs/bars/YBarGraph.h"

#include "core/math/Rounding.h"
#include "gui/graphics/drawers/YDrawer.h"
#include "gui/graphics/drawers/YDrawerClipSaver.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "gui/window/input/YSystemEvent.h"

namespace
{
/// Bars narrower than this, in pixels, neither paint nor take the mouse.
constexpr double kLeastBarWidth = 2.0;

constexpr int kEvenBarAlpha = 100;
constexpr int kOddBarAlpha = 80;

/// Where the bars lie in the editor's drawing area and view.
struct BarGeometry
{
    // The shifts are the pixels scrolled out of view. An area 400 pixels wide showing x from 0.25
    // to 0.75 spreads the whole row over 800 pixels, so 100 bars are 8 wide each and `shiftX` is
    // 200. The view and the scale must each span more than nothing, since both are divisors.
    BarGeometry(const YGraphEditor& editor, int count, const YBarGraphRow::Scale& scale) noexcept
    {
        const YRect& area = editor.GetDrawingArea();
        const YGraphView& view = editor.GetView();
        const double across = area.GetWidth() / (view.xTo - view.xFrom);
        const double down = area.GetHeight() / (view.yTo - view.yFrom);
        barWidth = across / count;
        shiftX = across * view.xFrom;
        shiftY = down * view.yFrom;
        pixelsPerUnit = down / (scale.maximum - scale.minimum);
    }

    bool IsUsable() const noexcept { return barWidth >= kLeastBarWidth; }

    /// Pixels above the bottom of the drawing area.
    double GetHeightOf(double value, const YBarGraphRow::Scale& scale) const noexcept
    {
        return (value - scale.minimum) * pixelsPerUnit - shiftY;
    }

    double barWidth;
    double shiftX;
    double shiftY;
    double pixelsPerUnit; ///< of the bars' values, upwards
};
} // namespace

void YBarGraphRow::Paint(const YGraph& graph, const YGraphEditor& editor, YDrawer& drawer,
                         std::span<const float> values, const Scale& scale)
{
    const BarGeometry geometry(editor, static_cast<int>(values.size()), scale);
    if (!geometry.IsUsable())
        return;
    const YRect& area = editor.GetDrawingArea();
    const YDrawerClipSaver clip(drawer, area);
    const YColor color = graph.GetColor(drawer);
    const YColor fills[2] = {color.WithScaledAlpha(kEvenBarAlpha), color.WithScaledAlpha(kOddBarAlpha)};

    const auto rowOf = [&](double value) { return area.bottom - TruncateToInt(geometry.GetHeightOf(value, scale)); };
    const int baseRow = rowOf(scale.base);
    for (std::size_t index = 0; index < values.size(); ++index)
    {
        const double start = static_cast<double>(index) * geometry.barWidth - geometry.shiftX;
        // A bar ends one pixel before the next one starts, so neighbours neither overlap nor leave
        // gaps: at a width of 2.5 with no shift, the first covers 0 to 1 and the second 2 to 4.
        const double end = static_cast<double>(index + 1) * geometry.barWidth - geometry.shiftX;
        const int row = rowOf(values[index]);
        // Ordering the two rows lets a value below the base hang down from it. Rows are limited to
        // the area here, while the sides are left to the clip.
        const YRect bar{area.left + TruncateToInt(start), std::max(std::min(row, baseRow), area.top),
                        area.left + TruncateToInt(end) - 1, std::min(std::max(row, baseRow), area.bottom)};
        drawer.FillRectangle(bar, fills[index % 2]);
        if (graph.interactive)
            drawer.Rectangle(bar, color);
    }
}

std::optional<YBarGraphRow::Edit> YBarGraphRow::HandleMouse(const YGraphEditor& editor, const YSystemEvent& event,
                                                            int count, const Scale& scale, bool& consumed)
{
    consumed = false;
    if (count < 1)
        return {};
    const BarGeometry geometry(editor, count, scale);
    if (!geometry.IsUsable())
        return {};

    // The control sets its held states before its graphs see a press, so a left press always draws.
    const bool draws =
        event.kind == YEventKind::LeftButtonDown || (event.kind == YEventKind::MouseMove && editor.leftPressed);
    // While both buttons are held, a move draws; a right press still resets a bar even then.
    const bool resets = event.kind == YEventKind::RightButtonDown ||
                        (event.kind == YEventKind::MouseMove && editor.rightPressed && !editor.leftPressed);
    if (!draws && !resets)
        return {};

    // Set before the index is known, so a drag that leaves the row of bars still counts as used.
    consumed = true;
    const YRect& area = editor.GetDrawingArea();
    const YPoint mouse = editor.ToLocal(event.position);
    // With an area starting at 10, a shift of 200 and bars 8 wide, a mouse at x 50 gives 240 / 8,
    // bar 30. The result is not limited to the count.
    const int index = TruncateToInt((mouse.x + geometry.shiftX - area.left) / geometry.barWidth);
    if (resets)
        return Edit{index, scale.base};
    // The inverse of the painting's rows, so that a view zoomed in on y sets what it shows under the mouse.
    const double value = scale.minimum + ((area.bottom - mouse.y) + geometry.shiftY) / geometry.pixelsPerUnit;
    // At 50 pixels per unit, no shift and a minimum of 0, a mouse 75 pixels above the bottom gives
    // 1.5. Dragging past the scale's ends stores the limit, which requires the minimum not to
    // exceed the maximum.
    return Edit{index, std::clamp(value, scale.minimum, scale.maximum)};
}

double YBarGraphRow::GetRowOf(const YGraphEditor& editor, const Scale& scale, double value) noexcept
{
    // The count affects only the bars' width, which is not used here, so 1 will do.
    const BarGeometry geometry(editor, 1, scale);
    return editor.GetDrawingArea().bottom - geometry.GetHeightOf(value, scale);
}

void YBarGraphRow::Repaint(YGraphEditor& editor)
{
    editor.Invalidate();
}
