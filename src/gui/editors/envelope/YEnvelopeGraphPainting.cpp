#include "core/math/Rounding.h"
#include "core/threads/YLockGuard.h"
#include "gui/editors/envelope/YEnvelopeGraph.h"
#include "gui/graphics/drawers/YDrawerClipSaver.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "values/text/ValueText.h"

#include <algorithm>
#include <vector>

// The curve is sampled once per pixel column through the computer's block rendering. The envelope is copied under
// its lock, so the audio thread waits only for the copy, never for the drawing.

namespace
{

using Point = YEnvelope::Point;
using DragMode = YEnvelopePointEditor::DragMode;

constexpr int kDotRadius = 2;
constexpr int kHandleRadius = 3;
constexpr int kBarHalfHeight = 1;
constexpr int kTickHalfHeight = 5;
constexpr int kShortestBarReach = 8;
constexpr double kInside = 1e-50;

constexpr YColor kSelectedColor = YColor::FromRGB(0, 255, 0);
constexpr YColor kLockedColor = YColor::FromRGB(255, 0, 0);
constexpr YColor kRubberBandOutline = YColor::FromRGB(6, 0, 0);

struct Colors
{
    YColor curve;
    YColor fill;
    YColor shade;
    YColor contrast;
};

/// The colour's hue and saturation with the brightness inverted, in the 8-bit arithmetic of the point dots.
YColor ContrastColor(YColor color)
{
    const int red = color.red;
    const int green = color.green;
    const int blue = color.blue;
    const int highest = std::max({red, green, blue});
    const int lowest = std::min({red, green, blue});
    const int delta = highest - lowest;

    int saturation = 0;
    int hue = 0;
    if (delta != 0)
    {
        saturation = delta * 255 / highest;
        if (red == highest)
            hue = (green - blue) * 255 / (6 * delta);
        else if (green == highest)
            hue = (blue - red) * 255 / (6 * delta) + 85;
        else
            hue = (red - green) * 255 / (6 * delta) + 170;
        hue &= 0xFF;
    }
    const int value = 255 - highest;
    if (saturation == 0)
        return YColor::FromRGB(value, value, value, color.alpha);

    const int scaledHue = hue * 1530 / 255;
    const int sector = scaledHue >> 8;
    const int fraction = scaledHue & 0xFF;
    const int p = ((255 - saturation) * (value + 1)) >> 8;
    const int q = ((255 - (((saturation + 1) * fraction) >> 8)) * (value + 1)) >> 8;
    const int t = ((255 - (((255 - fraction) * (saturation + 1)) >> 8)) * (value + 1)) >> 8;
    switch (sector)
    {
    case 0:
        return YColor::FromRGB(value, t, p, color.alpha);
    case 1:
        return YColor::FromRGB(q, value, p, color.alpha);
    case 2:
        return YColor::FromRGB(p, value, t, color.alpha);
    case 3:
        return YColor::FromRGB(p, q, value, color.alpha);
    case 4:
        return YColor::FromRGB(t, p, value, color.alpha);
    default:
        return YColor::FromRGB(value, p, q, color.alpha);
    }
}

Colors DeriveColors(YColor color)
{
    Colors colors;
    colors.curve = color.WithAlpha(((color.alpha + 1) * 200) >> 8);
    colors.fill = color.WithAlpha(((color.alpha + 1) * 100) >> 8);
    const int highest = std::max({color.red, color.green, color.blue});
    const int value = highest >= 128 ? highest - 128 : 0;
    if (highest == 0)
        colors.shade = YColor::FromRGB(value, value, value, colors.fill.alpha);
    else
        colors.shade = YColor::FromRGB(color.red * value / highest, color.green * value / highest,
                                       color.blue * value / highest, colors.fill.alpha);
    colors.contrast = ContrastColor(colors.curve);
    return colors;
}

int Nearest(double pixel)
{
    return RoundHalfUpToInt(pixel);
}

} // namespace

void YEnvelopeGraph::Paint(YGraphEditor& editor, YDrawer& drawer)
{
    // The snapshot: painting never reads the live points.
    YEnvelope copy;
    {
        const YLockGuard guard(GetLock());
        copy = GetEnvelope();
    }
    if (copy.points.IsEmpty())
        return;
    YEnvelopeComputer& computer = editing_.GetComputer();
    computer.Build(copy);

    const YRect outerClip = drawer.GetClipRect();
    const YDrawerClipSaver frameClip(drawer, editor.GetFrameRect());
    const YRect savedClip = drawer.GetClipRect();
    const Colors colors = DeriveColors(GetColor(drawer));
    const YRect samples = editor.GetDrawingArea().Intersected(savedClip);
    const int left = samples.left;
    const int right = samples.right;
    const int count = std::max(right - left + 1, 0);

    std::vector<double> values(static_cast<std::size_t>(count));
    const double first = mapping_.x.ToValue(left);
    const double last = mapping_.x.ToValue(right);
    if (count > 0)
        computer.Render(values, first, (last - first) / count);

    if (filled && count > 0)
    {
        const YDrawerClipSaver fillClip(drawer, samples);
        const int baseline = Nearest(mapping_.y.ToPixel(fillBaseline));
        for (int index = 0; index < count; ++index)
        {
            const double value = std::clamp(values[index], copy.minY, copy.maxY);
            const int row = Nearest(mapping_.y.ToPixel(value));
            drawer.FillRectangleGradient({left + index, std::min(row, baseline), left + index, std::max(row, baseline)},
                                         colors.fill, colors.shade, YGradientDirection::Vertical);
        }
    }

    // The curve, segment by segment, so that an interactive graph passes exactly through its points.
    const auto& points = copy.points;
    const auto sampleRow = [&](int column) {
        return mapping_.y.ToPixel(values[static_cast<std::size_t>(column - left)]);
    };
    for (int index = 0; index + 1 < points.GetCount() && count > 0; ++index)
    {
        const int a = Nearest(mapping_.x.ToPixel(points[index].x));
        const int b = Nearest(mapping_.x.ToPixel(points[index + 1].x));
        if (b < 0 || a >= editor.GetDrawingArea().right)
            continue;
        const int from = std::clamp(a, left, right);
        const int to = std::clamp(b, left, right);
        drawer.MoveToF({static_cast<double>(from),
                        static_cast<double>(interactive ? mapping_.y.ToPixel(points[index].y) : sampleRow(from))});
        for (int column = from + 1; column <= to; ++column)
            drawer.LineToF({static_cast<double>(column), static_cast<double>(sampleRow(column))}, colors.curve);
        if (interactive)
        {
            drawer.LineToF({static_cast<double>(mapping_.x.ToPixel(points[index + 1].x)),
                            static_cast<double>(mapping_.y.ToPixel(points[index + 1].y))},
                           colors.curve);
        }
    }
    if (!interactive || copy.drawingMode != 0)
        return;

    // Points with their smoothing bars
    const bool rubberBand = editing_.IsDragging() && editing_.GetDragMode() == DragMode::SelectArea;
    const YEnvelopePointEditor::Rectangle& band = editing_.GetSelectionRectangle();
    const double bandLeft = rubberBand ? std::min(band.x1, band.x2) : 0.0;
    const double bandRight = rubberBand ? std::max(band.x1, band.x2) : -1.0;
    const double bandBottom = rubberBand ? std::min(band.y1, band.y2) : 0.0;
    const double bandTop = rubberBand ? std::max(band.y1, band.y2) : -1.0;
    // The dots, bars and handles grow with the style's scale, as its text does.
    const int dotRadius = drawer.ScaleX(kDotRadius);
    const int handleRadius = drawer.ScaleX(kHandleRadius);
    const int barHalfHeight = drawer.ScaleY(kBarHalfHeight);
    const int tickHalfHeight = drawer.ScaleY(kTickHalfHeight);
    const int tickHalfWidth = drawer.ScaleX(1);
    const int shortestBarReach = drawer.ScaleX(kShortestBarReach);
    {
        // A point on the edge of the drawing area shows whole: the handle area reaches past the frame.
        drawer.SetClipRect(outerClip.Intersected(editor.GetHandleArea()));
        for (int index = 0; index < points.GetCount(); ++index)
        {
            const Point& point = points[index];
            const int x = Nearest(mapping_.x.ToPixel(point.x));
            const int y = Nearest(mapping_.y.ToPixel(point.y));
            if (points.GetCount() > 1)
            {
                const YEnvelope::Interval handles = YEnvelopePointEditor::GetSmoothingHandles(copy, index);
                const int barLeft = std::min(Nearest(mapping_.x.ToPixel(handles.left)), x - shortestBarReach);
                const int barRight = std::max(Nearest(mapping_.x.ToPixel(handles.right)), x + shortestBarReach);
                drawer.FillRectangle({barLeft, y - barHalfHeight, barRight, y + barHalfHeight}, colors.curve);
                drawer.FillRectangle(
                    {barLeft - tickHalfWidth, y - tickHalfHeight, barLeft + tickHalfWidth, y + tickHalfHeight},
                    colors.curve);
                drawer.FillRectangle(
                    {barRight - tickHalfWidth, y - tickHalfHeight, barRight + tickHalfWidth, y + tickHalfHeight},
                    colors.curve);
            }
            const bool inBand = point.x + kInside >= bandLeft && bandRight + kInside >= point.x &&
                                point.y + kInside >= bandBottom && bandTop + kInside >= point.y;
            const YColor dot = point.HasAny(Point::Selected) || inBand ? kSelectedColor
                               : point.HasAny(Point::Locked)           ? kLockedColor
                                                                       : colors.curve;
            drawer.FillCircle({x, y}, dotRadius, dot);
        }
        drawer.SetClipRect(savedClip);
    }

    // Curvature handles
    for (int index = 0; index + 1 < points.GetCount(); ++index)
    {
        if (!YEnvelopePointEditor::HasCurvatureHandle(points[index]))
            continue;
        const YEnvelopePointEditor::Position handle = YEnvelopePointEditor::GetCurvatureHandle(copy, index, computer);
        const YPoint centre{TruncateToInt(mapping_.x.ToPixel(handle.x)), TruncateToInt(mapping_.y.ToPixel(handle.y))};
        drawer.FillCircle(centre, handleRadius, colors.contrast);
        drawer.Circle(centre, handleRadius, colors.curve);
    }

    // The label beside a drag
    if (!editing_.IsDragging())
        return;
    const int dragIndex = editing_.GetDragIndex();
    const Point* dragged = points.TryGet(dragIndex);
    const auto itemTextOf = [&](const Point& point) {
        return itemText != nullptr ? itemText(editor, *this, point) : editor.FormatItemText({point.x, point.y});
    };
    YString label;
    switch (editing_.GetDragMode())
    {
    case DragMode::SelectArea:
    {
        const YRect rect{TruncateToInt(mapping_.x.ToPixel(bandLeft)), TruncateToInt(mapping_.y.ToPixel(bandTop)),
                         TruncateToInt(mapping_.x.ToPixel(bandRight)), TruncateToInt(mapping_.y.ToPixel(bandBottom))};
        const YColor fill = drawer.GetStdColor(YStdColor::Green);
        drawer.FillRectangle(rect, fill.WithAlpha(((fill.alpha + 1) * 50) >> 8));
        drawer.Rectangle(rect, kRubberBandOutline);
        label = editor.FormatXValue(band.x1) + ", " + editor.FormatYValue(band.y1) + "\n" +
                editor.FormatXValue(band.x2) + ", " + editor.FormatYValue(band.y2);
        break;
    }
    case DragMode::MovePoint:
    case DragMode::MoveSelection:
        if (dragged != nullptr)
            label = itemTextOf(*dragged);
        break;
    case DragMode::Curvature:
        if (dragged != nullptr)
            label = dragged->GetCurvatureText();
        break;
    case DragMode::MoveSegment:
        if (editing_.GetSegmentStart() != nullptr && editing_.GetSegmentEnd() != nullptr)
        {
            const YEnvelope& live = GetEnvelope();
            const int start = live.points.IndexOf(editing_.GetSegmentStart());
            const int end = live.points.IndexOf(editing_.GetSegmentEnd());
            if (const Point* a = points.TryGet(start), *b = points.TryGet(end); a != nullptr && b != nullptr)
                label = "A = " + itemTextOf(*a) + "\nB = " + itemTextOf(*b);
        }
        break;
    case DragMode::SmoothingLeft:
        if (dragged != nullptr)
            label = FormatPercent(dragged->smoothX1);
        break;
    case DragMode::SmoothingRight:
        if (dragged != nullptr)
            label = FormatPercent(dragged->smoothX2);
        break;
    }
    if (!label.IsEmpty())
        editor.SetHint(label);
}

void YEnvelopeGraph::PaintEnvelopePreview(const YEnvelope& envelope, YDrawer& drawer, YColorOp op, YStdColor colorIndex)
{
    const int width = drawer.GetWidth() - 2;
    const int height = drawer.GetHeight() - 2;
    if (width <= 0 || height <= 0)
        return;

    const YColor color = drawer.GetStdColor(colorIndex);
    const double scale = height / (envelope.maxY - envelope.minY);
    YEnvelopeComputer computer(envelope);
    std::vector<double> values(static_cast<std::size_t>(width));
    computer.Render(values, envelope.minX, (envelope.maxX - envelope.minX) / width);

    const auto row = [&](double value) { return height - (value - envelope.minY) * scale; };
    drawer.MoveToF({1.0, row(values[0])});
    for (int index = 0; index < width; ++index)
        drawer.LineToF({static_cast<double>(index + 1), row(values[static_cast<std::size_t>(index)])}, color, op);
}
