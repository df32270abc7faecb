/*
 * Paints an envelope graph inside its editor, and a small preview of an envelope on a bare drawer.
 * Paint takes a snapshot of the envelope, builds the computer from it and hands both, with the
 * derived colours, to the helpers in one Painting object. The call order sets the layers: area and
 * curve first, then smoothing bars and dots, then curvature handles, and the rubber band last. The
 * clip changes between these steps, because dots may reach past the frame while the rest may not.
 * The preview uses its own computer and scaling and needs no graph.
 */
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

// This size and the four after it are pixels before scaling; the painting functions pass them
// through ScaleX or ScaleY.
constexpr int kDotRadius = 2;
constexpr int kHandleRadius = 3;
constexpr int kBarHalfHeight = 1;
constexpr int kTickHalfHeight = 5;
constexpr int kShortestBarReach = 8;
constexpr double kInside = 1e-50;

constexpr YColor kSelectedColor = YColor::FromRGB(0, 255, 0);
constexpr YColor kLockedColor = YColor::FromRGB(255, 0, 0);
constexpr YColor kRubberBandOutline = YColor::FromRGB(6, 0, 0);

// The colours of one painting, all derived from the graph's single colour: `curve` for the line,
// bars and plain dots, `fill` and `shade` for the two ends of the area's gradient, and `contrast`
// for the inside of the curvature handles.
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
    // Converts to hue, saturation and value, inverts the value and converts back. For (200, 100,
    // 50) the saturation is 191, the hue 14 and the new value 55, which gives (55, 27, 14): the
    // same tint, but dark.
    const int red = color.red;
    const int green = color.green;
    const int blue = color.blue;
    const int highest = std::max({red, green, blue});
    const int lowest = std::min({red, green, blue});
    const int delta = highest - lowest;

    int saturation = 0;
    int hue = 0;
    // Greys have no hue and skip this block. A nonzero delta also means that `highest` is above
    // zero, so neither division below can fail.
    if (delta != 0)
    {
        saturation = delta * 255 / highest;
        if (red == highest)
            hue = (green - blue) * 255 / (6 * delta);
        else if (green == highest)
            hue = (blue - red) * 255 / (6 * delta) + 85;
        else
            hue = (red - green) * 255 / (6 * delta) + 170;
        // Reds that lean towards blue give a negative hue, which wraps round the circle: (255, 0,
        // 128) gives -21, and the mask turns it into 235.
        hue &= 0xFF;
    }
    const int value = 255 - highest;
    // Reached by greys alone, since even a delta of 1 against a highest channel of 255 gives a
    // saturation of 1. Black turns into white here and white into black.
    if (saturation == 0)
        return YColor::FromRGB(value, value, value, color.alpha);

    // The factor is 6, so hues 0 to 255 become 0 to 1530: the sector sits above the low eight bits
    // and the position within it in those bits. The largest value gives 1530 >> 8 = 5, so the
    // default case below stands for sector 5.
    const int scaledHue = hue * 1530 / 255;
    const int sector = scaledHue >> 8;
    const int fraction = scaledHue & 0xFF;
    // Within a sector p is the lowest channel, q falls and t rises as the fraction grows, and the
    // highest channel is the value itself. Adding 1 before each shift by 8 keeps the results
    // between 0 and the value.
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
    // Adding 1 to the alpha lets the shift act as a division by 256 that is exact for opaque
    // colours: alpha 255 gives 200 here and 100 for the fill, while 127 gives 100 and 50.
    colors.curve = color.WithAlpha(((color.alpha + 1) * 200) >> 8);
    colors.fill = color.WithAlpha(((color.alpha + 1) * 100) >> 8);
    const int highest = std::max({color.red, color.green, color.blue});
    // The shade is the same tint with its brightest channel lowered by 128, but not below 0. For
    // (200, 100, 50) that channel becomes 72 and the shade (72, 36, 18).
    const int value = highest >= 128 ? highest - 128 : 0;
    // Black has no channel to scale by, and dividing by `highest` would divide by zero.
    if (highest == 0)
        colors.shade = YColor::FromRGB(value, value, value, colors.fill.alpha);
    else
        colors.shade = YColor::FromRGB(color.red * value / highest, color.green * value / highest,
                                       color.blue * value / highest, colors.fill.alpha);
    // Derived from the curve colour rather than the original one, so the handles get the curve's
    // reduced alpha.
    colors.contrast = ContrastColor(colors.curve);
    return colors;
}

int Nearest(double pixel)
{
    return RoundHalfUpToInt(pixel);
}

/// The selection rectangle of a rubber-band drag, corners ordered; empty when there is none.
struct RubberBand
{
    explicit RubberBand(const YEnvelopePointEditor& editing)
    {
        if (!editing.IsDragging() || editing.GetDragMode() != DragMode::SelectArea)
            return;
        const YEnvelopePointEditor::Rectangle& band = editing.GetSelectionRectangle();
        left = std::min(band.x1, band.x2);
        right = std::max(band.x1, band.x2);
        bottom = std::min(band.y1, band.y2);
        top = std::max(band.y1, band.y2);
    }

    bool Contains(const Point& point) const noexcept
    {
        // A point exactly on an edge counts as inside. The default rectangle runs from 0 to -1 on
        // both axes and so holds no point, which lets PaintPoints ask without first checking for a
        // drag.
        return point.x + kInside >= left && right + kInside >= point.x && point.y + kInside >= bottom &&
               top + kInside >= point.y;
    }

    double left = 0.0;
    double right = -1.0;
    double bottom = 0.0;
    double top = -1.0;
};

/// One painting: the copy of the envelope that it reads, and what it paints with.
struct Painting
{
    double X(double x) const { return graph.GetMappingX().ToPixel(x); }
    double Y(double y) const { return graph.GetMappingY().ToPixel(y); }

    // These are references to objects that Paint owns or was given, so a Painting must not outlive
    // that call.
    YGraphEditor& editor;
    YDrawer& drawer;
    const YEnvelopeGraph& graph;
    const YEnvelope& copy;
    YEnvelopeComputer& computer; ///< built from the copy
    Colors colors;
};

/// The area under the curve and the curve, inside the frame. `samples` are the columns of the drawing area that the
/// clip leaves.
void PaintCurve(const Painting& painting, const YRect& samples)
{
    YDrawer& drawer = painting.drawer;
    const YEnvelopeGraph& graph = painting.graph;
    const int left = samples.left;
    const int right = samples.right;
    // Both end columns are included: 10 to 19 makes 10 samples. If the clip and the drawing area
    // do not meet, the right end can lie before the left, and the count is held at 0.
    const int count = std::max(right - left + 1, 0);
    if (count == 0)
        return;

    std::vector<double> values(static_cast<std::size_t>(count));
    const double first = graph.GetMappingX().ToValue(left);
    const double last = graph.GetMappingX().ToValue(right);
    painting.computer.Render(values, first, (last - first) / count);

    if (graph.filled)
    {
        const YDrawerClipSaver fillClip(drawer, samples);
        const int baseline = Nearest(painting.Y(graph.fillBaseline));
        for (int index = 0; index < count; ++index)
        {
            // Only the area is held to the envelope's range. The line further down uses the values
            // as rendered and leaves the cutting to the clip.
            const double value = std::clamp(values[index], painting.copy.minY, painting.copy.maxY);
            const int row = Nearest(painting.Y(value));
            // Each column is a strip one pixel wide. Taking the smaller row as the top keeps the
            // rectangle ordered whether the value lies above or below the baseline.
            drawer.FillRectangleGradient({left + index, std::min(row, baseline), left + index, std::max(row, baseline)},
                                         painting.colors.fill, painting.colors.shade, YGradientDirection::Vertical);
        }
    }

    // Segment by segment, so that an interactive graph passes exactly through its points.
    const auto& points = painting.copy.points;
    // `values` starts at the column `left`, so that offset is taken off. The column must lie
    // between `left` and `right`, which the clamping below ensures.
    const auto sampleRow = [&](int column) { return painting.Y(values[static_cast<std::size_t>(column - left)]); };
    // An envelope with a single point has no segment and so gets no line, only the area if the
    // graph is filled.
    for (int index = 0; index + 1 < points.GetCount(); ++index)
    {
        const int a = Nearest(painting.X(points[index].x));
        const int b = Nearest(painting.X(points[index + 1].x));
        if (b < 0 || a >= painting.editor.GetDrawingArea().right)
            continue;
        // A segment beside the clipped columns collapses to one column: with samples 100 to 200, a
        // segment from 20 to 60 becomes 100 to 100 and the column loop does not run.
        const int from = std::clamp(a, left, right);
        const int to = std::clamp(b, left, right);
        drawer.MoveToF({static_cast<double>(from),
                        static_cast<double>(graph.interactive ? painting.Y(points[index].y) : sampleRow(from))});
        for (int column = from + 1; column <= to; ++column)
            drawer.LineToF({static_cast<double>(column), static_cast<double>(sampleRow(column))},
                           painting.colors.curve);
        if (graph.interactive)
        {
            // A column is a rounded position and can be half a pixel away from the point, so the
            // last stretch goes to the exact place.
            drawer.LineToF({static_cast<double>(painting.X(points[index + 1].x)),
                            static_cast<double>(painting.Y(points[index + 1].y))},
                           painting.colors.curve);
        }
    }
}

/// Each point's dot with its smoothing bar, where the clip lets them reach.
void PaintPoints(const Painting& painting, const RubberBand& band)
{
    YDrawer& drawer = painting.drawer;
    const YColor curve = painting.colors.curve;
    // The dots and bars grow with the style's scale, as its text does.
    const int dotRadius = drawer.ScaleX(kDotRadius);
    const int barHalfHeight = drawer.ScaleY(kBarHalfHeight);
    const int tickHalfHeight = drawer.ScaleY(kTickHalfHeight);
    const int tickHalfWidth = drawer.ScaleX(1);
    const int shortestBarReach = drawer.ScaleX(kShortestBarReach);
    const auto& points = painting.copy.points;
    for (int index = 0; index < points.GetCount(); ++index)
    {
        const Point& point = points[index];
        const int x = Nearest(painting.X(point.x));
        const int y = Nearest(painting.Y(point.y));
        // A lone point has no neighbour to smooth towards and gets only its dot.
        if (points.GetCount() > 1)
        {
            const YEnvelope::Interval handles = YEnvelopePointEditor::GetSmoothingHandles(painting.copy, index);
            // The bar reaches at least the shortest length on each side, so it stays visible when
            // smoothing is zero. At scale 1 with x = 100, a handle at 97 is drawn at 92 and one at
            // 60 stays at 60.
            const int barLeft = std::min(Nearest(painting.X(handles.left)), x - shortestBarReach);
            const int barRight = std::max(Nearest(painting.X(handles.right)), x + shortestBarReach);
            drawer.FillRectangle({barLeft, y - barHalfHeight, barRight, y + barHalfHeight}, curve);
            drawer.FillRectangle(
                {barLeft - tickHalfWidth, y - tickHalfHeight, barLeft + tickHalfWidth, y + tickHalfHeight}, curve);
            drawer.FillRectangle(
                {barRight - tickHalfWidth, y - tickHalfHeight, barRight + tickHalfWidth, y + tickHalfHeight}, curve);
        }
        // Selection wins over the lock, so a locked point that is selected shows green. Points
        // inside the rubber band take the selected colour during the drag even if they do not
        // carry the flag.
        const YColor dot = point.HasAny(Point::Selected) || band.Contains(point) ? kSelectedColor
                           : point.HasAny(Point::Locked)                         ? kLockedColor
                                                                                 : curve;
        // The dot comes after the bar so that it lies on top of it.
        drawer.FillCircle({x, y}, dotRadius, dot);
    }
}

/// The circle on each segment that a drag bends it by.
void PaintCurvatureHandles(const Painting& painting)
{
    const int handleRadius = painting.drawer.ScaleX(kHandleRadius);
    const auto& points = painting.copy.points;
    for (int index = 0; index + 1 < points.GetCount(); ++index)
    {
        // The segment's starting point decides whether the segment has a handle. The last point
        // starts no segment and is not asked.
        if (!YEnvelopePointEditor::HasCurvatureHandle(points[index]))
            continue;
        // The computer must already be built from this same copy, which Paint does before it calls
        // the helpers.
        const YEnvelopePointEditor::Position handle =
            YEnvelopePointEditor::GetCurvatureHandle(painting.copy, index, painting.computer);
        const YPoint centre{TruncateToInt(painting.X(handle.x)), TruncateToInt(painting.Y(handle.y))};
        // The disc comes first and the ring over it, so the handle keeps an outline in the curve
        // colour and stands out from the line it sits on.
        painting.drawer.FillCircle(centre, handleRadius, painting.colors.contrast);
        painting.drawer.Circle(centre, handleRadius, painting.colors.curve);
    }
}

/// The rubber band of a drag that selects an area, and the editor's hint beside every drag.
void PaintDragLabel(const Painting& painting, const RubberBand& band)
{
    const YEnvelopePointEditor& editing = painting.graph.GetEditing();
    if (!editing.IsDragging())
        return;
    YGraphEditor& editor = painting.editor;
    const auto& points = painting.copy.points;
    // The result is null when the drag index does not fit the copy. The label then stays empty and
    // no hint is set.
    const Point* dragged = points.TryGet(editing.GetDragIndex());
    const auto itemTextOf = [&](const Point& point) {
        // A graph with its own text callback decides the wording; otherwise the editor formats the
        // point's two coordinates.
        return painting.graph.itemText != nullptr ? painting.graph.itemText(editor, painting.graph, point)
                                                  : editor.FormatItemText({point.x, point.y});
    };
    YString label;
    switch (editing.GetDragMode())
    {
    case DragMode::SelectArea:
    {
        YDrawer& drawer = painting.drawer;
        const YRect rect{TruncateToInt(painting.X(band.left)), TruncateToInt(painting.Y(band.top)),
                         TruncateToInt(painting.X(band.right)), TruncateToInt(painting.Y(band.bottom))};
        const YColor fill = drawer.GetStdColor(YStdColor::Green);
        // Makes the green translucent so that the curve shows through: an alpha of 255 becomes 50.
        drawer.FillRectangle(rect, fill.WithAlpha(((fill.alpha + 1) * 50) >> 8));
        drawer.Rectangle(rect, kRubberBandOutline);
        // The text takes the corners as the point editor holds them, not the ordered ones that the
        // rectangle above is drawn from.
        const YEnvelopePointEditor::Rectangle& corners = editing.GetSelectionRectangle();
        label = editor.FormatXValue(corners.x1) + ", " + editor.FormatYValue(corners.y1) + "\n" +
                editor.FormatXValue(corners.x2) + ", " + editor.FormatYValue(corners.y2);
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
        if (editing.GetSegmentStart() != nullptr && editing.GetSegmentEnd() != nullptr)
        {
            const YEnvelope& live = painting.graph.GetEnvelope();
            // The point editor holds the segment's ends as pointers into the live envelope, and
            // the copy's points lie at other addresses. The position in the live list is therefore
            // looked up and used as an index into the copy, whose points supply the text.
            const int start = live.points.IndexOf(editing.GetSegmentStart());
            const int end = live.points.IndexOf(editing.GetSegmentEnd());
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
    // This is the point editor's own computer, so a painting leaves it built from the snapshot and
    // replaces what it held before.
    YEnvelopeComputer& computer = editing_.GetComputer();
    computer.Build(copy);
    const Painting painting{editor, drawer, *this, copy, computer, DeriveColors(GetColor(drawer))};
    // A graph that is not interactive, or one in drawing mode, shows just the area and the curve:
    // no dots, bars, handles, rubber band or drag hint.
    const bool withPoints = interactive && copy.drawingMode == 0;
    const RubberBand band(editing_);
    {
        const YDrawerClipSaver frameClip(drawer, editor.GetFrameRect());
        // Intersecting with the clip limits rendering to the columns being repainted: an invalid
        // strip 20 pixels wide in an area of 600 costs 20 samples. The block ends before the
        // points are painted, which restores the clip they start from.
        PaintCurve(painting, editor.GetDrawingArea().Intersected(drawer.GetClipRect()));
    }
    if (!withPoints)
        return;
    {
        // A point on the edge of the drawing area shows whole: the handle area reaches past the frame.
        const YDrawerClipSaver handleClip(drawer, editor.GetHandleArea());
        PaintPoints(painting, band);
    }
    // Back to the frame's clip for the rest, after the block above has restored the drawer's own.
    const YDrawerClipSaver frameClip(drawer, editor.GetFrameRect());
    PaintCurvatureHandles(painting);
    PaintDragLabel(painting, band);
}

void YEnvelopeGraph::PaintEnvelopePreview(const YEnvelope& envelope, YDrawer& drawer, YColorOp op, YStdColor colorIndex)
{
    // Leaves one column free on each side: a drawer 102 pixels wide gives 100 samples, drawn at x
    // = 1 to 100.
    const int width = drawer.GetWidth() - 2;
    const int height = drawer.GetHeight() - 2;
    if (width <= 0 || height <= 0)
        return;

    const YColor color = drawer.GetStdColor(colorIndex);
    // maxY must be greater than minY, since the range is the divisor.
    const double scale = height / (envelope.maxY - envelope.minY);
    // The envelope is read directly, without the lock and copy that Paint uses, so the caller must
    // keep it unchanged during the call.
    YEnvelopeComputer computer(envelope);
    std::vector<double> values(static_cast<std::size_t>(width));
    computer.Render(values, envelope.minX, (envelope.maxX - envelope.minX) / width);

    // Rows grow downwards, so the value is subtracted: with a height of 100 and a range of 0 to 1,
    // a value of 0.25 lands on row 75, the maximum on row 0 and the minimum on row 100.
    const auto row = [&](double value) { return height - (value - envelope.minY) * scale; };
    // The first element exists because widths of zero or less have returned above. The loop's
    // first line ends at this same position.
    drawer.MoveToF({1.0, row(values[0])});
    for (int index = 0; index < width; ++index)
        drawer.LineToF({static_cast<double>(index + 1), row(values[static_cast<std::size_t>(index)])}, color, op);
}
