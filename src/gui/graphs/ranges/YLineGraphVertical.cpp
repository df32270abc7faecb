/*
 * Draws a line at the bound value and lets the mouse drag it. Painting, hit testing and dragging
 * all go through the cached mapping, so UpdateMapping() has to run before them. A press near the
 * line starts the drag, moves write the value, and the release ends it.
 */
#include "gui/graphs/ranges/YLineGraphVertical.h"

#include "core/math/Rounding.h"
#include "gui/graphics/drawers/YDrawer.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "gui/window/input/YSystemEvent.h"

#include <algorithm>
#include <cstdlib>

namespace
{
/// The mouse takes the line closer than this, in unscaled pixels.
constexpr int kGrabDistance = 4;

constexpr int kLineAlpha = 120;
constexpr int kCompanionAlpha = 128; ///< of the line's alpha

// Base-10 logarithms of 20 Hz and 20 kHz, the ends of the audible axis.
constexpr double kLog20Hz = 1.3010299956639813;
constexpr double kLog20kHz = 4.301029995663981;
// From 20 Hz to 20 kHz is a factor of 1000, so the two logarithms above differ by 3.
constexpr double kDecades = 3.0;
constexpr double kPerDecade = 1.0 / kDecades;
} // namespace

// Reads through `value`, so callers have to rule out null first.
double YLineGraphVertical::GetPixel() const
{
    return mapping_.x.ToPixel(ValueToPosition(*value));
}

bool YLineGraphVertical::IsNear(const YGraphEditor& editor, int x) const
{
    // The bound is exclusive: where ScaleWidth() gives 4, a mouse 3 pixels away takes the line and
    // one 4 pixels away does not.
    return std::abs(TruncateToInt(GetPixel()) - x) < editor.ScaleWidth(kGrabDistance);
}

void YLineGraphVertical::Paint(YGraphEditor& editor, YDrawer& drawer)
{
    if (value == nullptr)
        return;
    const YColor color = GetColor(drawer).WithScaledAlpha(kLineAlpha);
    const YRect& area = editor.GetDrawingArea();
    const double x = RoundHalfUp(GetPixel());
    const auto line = [&](double atX, YColor lineColor) {
        drawer.MoveToF({atX, double(area.top)});
        drawer.LineToF({atX, double(area.bottom)}, lineColor);
    };
    line(x, color);
    if (wide)
    {
        const YColor companion = color.WithScaledAlpha(kCompanionAlpha);
        line(x - 1.0, companion);
        line(x + 1.0, companion);
    }
    if (dragging_)
        editor.SetHint(editor.FormatXValue(*value));
}

bool YLineGraphVertical::HandleMouse(YGraphEditor& editor, const YSystemEvent& event)
{
    if (value == nullptr)
        return false;
    const int mouseX = editor.ToLocal(event.position).x;
    switch (event.kind)
    {
    case YEventKind::LeftButtonDown:
        // A press elsewhere also clears the flag, so no earlier drag can live on.
        dragging_ = IsNear(editor, mouseX);
        return dragging_;
    case YEventKind::LeftButtonUp:
        if (!dragging_)
            return false;
        // The hint of the value goes with the drag.
        dragging_ = false;
        editor.Invalidate();
        return true;
    case YEventKind::MouseMove:
    {
        if (!dragging_)
            return false;
        // The limits are those of the whole range, not of the visible window: a mouse beyond the
        // range holds the line at its end, while in a zoomed view the line can leave the area.
        const double position =
            std::clamp(mapping_.x.ToValue(mouseX), mapping_.range.xMinimum, mapping_.range.xMaximum);
        *value = PositionToValue(position);
        editor.Invalidate();
        onChange.Post({this});
        return true;
    }
    default:
        return false;
    }
}

std::optional<YStdCursor> YLineGraphVertical::GetCursor(const YGraphEditor& editor, YPoint point) const
{
    // Comes before the distance test because the mouse may be far from the line during a drag, as
    // when the line is held at the end of the range.
    if (dragging_)
        return YStdCursor::ArrowLR;
    if (value == nullptr || !IsNear(editor, point.x))
        return {};
    return YStdCursor::ArrowLR;
}

double YLineGraphVerticalLogFrequency::ValueToPosition(double logarithm) const
{
    // 1000 Hz has the logarithm 3, which gives (3 - 1.301) / 3, about 0.566. A value off the axis
    // is drawn at the nearer end but stays unchanged until a drag writes it.
    return std::clamp((logarithm - kLog20Hz) * kPerDecade, 0.0, 1.0);
}

double YLineGraphVerticalLogFrequency::PositionToValue(double position) const
{
    return std::clamp(position * kDecades + kLog20Hz, kLog20Hz, kLog20kHz);
}
