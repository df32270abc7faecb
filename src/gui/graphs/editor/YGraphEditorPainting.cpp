/*
 * Draws the editor in layers: frame lines, axis labels with their grid, graphs, a hint and last
 * the zoom rectangle. With `cacheAxes` on, PaintBackground() draws the axes and keeps them as a
 * picture that serves until their look changes; otherwise PaintContent() draws them anew each
 * time. An axis whose renderer has enough of its range in view takes its marks from it, and for x
 * and y the grid lines are recorded for SnapToGridX() and SnapToGridY(). Without such a renderer,
 * evenly spaced labels and lines are drawn and nothing is recorded to snap to.
 */
#include "core/math/Rounding.h"
#include "core/threads/YLockGuard.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/graphics/drawers/YDrawer.h"
#include "gui/graphics/drawers/YDrawerClipSaver.h"
#include "gui/graphics/drawers/YDrawerToYBitmap.h"
#include "gui/graphics/fonts/TextLayout.h"
#include "gui/graphics/kernels/Blits.h"
#include "gui/graphs/axes/YAxisRenderer.h"
#include "gui/graphs/editor/EvenLabels.h"
#include "gui/graphs/editor/YGraphEditor.h"

#include <algorithm>
#include <vector>

namespace
{
/// A renderer lays an axis out only while more than this share of its range shows; closer in, the evenly spaced
/// fallback labels take over.
constexpr double kLeastRendererView = 0.1;

// Unscaled pixels
constexpr int kLabelGap = 10;  ///< the least room between two labels of an axis
constexpr int kTickLength = 2; ///< of a renderer's ticks
// Half the height of the box in which a fallback label is centred on its y position.
constexpr int kFallbackLabelHalfHeight = 10;
constexpr int kHintPadding = 4;   ///< added to the text's width and height
constexpr int kHintDistance = 20; ///< between the mouse and the hint box

// The alphas are out of 255 and scale the alpha that a colour already has, so a translucent shape
// colour makes the axes and the grid fainter too.
constexpr int kAxisAlpha = 150;
constexpr int kMajorGridAlpha = 120;
constexpr int kMinorGridAlpha = 50;
constexpr int kHintFillAlpha = 100;
constexpr int kSelectionFillAlpha = 50;

// A set without a horizontal flag aligns left, and one without a vertical flag aligns to the top.
constexpr auto kLeftCentred = TextLayoutFlags::SingleLine | TextLayoutFlags::VCenter;
constexpr auto kCentred = kLeftCentred | TextLayoutFlags::HCenter;
constexpr auto kRightCentred = kLeftCentred | TextLayoutFlags::Right;
constexpr auto kRightBottom = TextLayoutFlags::SingleLine | TextLayoutFlags::Bottom | TextLayoutFlags::Right;
constexpr auto kRightTop = TextLayoutFlags::SingleLine | TextLayoutFlags::Right;
constexpr auto kLeftBottom = TextLayoutFlags::SingleLine | TextLayoutFlags::Bottom;
constexpr auto kLeftTop = TextLayoutFlags::SingleLine;

/// Draws a label that a renderer placed, in the axis colour and the small font, leaving the mark's own content alone.
void DrawMarkLabel(YDrawer& drawer, const YAxisMark& mark, YColor color, std::optional<YAlignment> alignment)
{
    // The colour, font and alignment are set on a copy, as the mark belongs to its renderer. An
    // empty `alignment` keeps the one that the label came with, which the x axis relies on.
    YContent label = mark.label;
    YContentData& data = label.Edit();
    data.textColor = color;
    data.fontId = YStdFont::Small;
    if (alignment)
        data.alignment = *alignment;
    label.Draw(drawer, mark.rect);
}

/// The inverted grey of a colour, by its luminance.
YColor HintBoxColor(YColor text)
{
    // White text gets a black box. The box takes over the text's alpha, so a faint hint has a
    // faint box.
    const YColor inverse = text.Inverted();
    const int grey = LuminanceOf(inverse);
    return YColor::FromRGB(grey, grey, grey, text.alpha);
}

/// The inverse of the drawer's shape colour, for a hint without a colour of its own.
YColor DefaultHintColor(const YDrawer& drawer)
{
    return drawer.GetStdColor(YStdColor::Shape).Inverted();
}
} // namespace

void YGraphEditor::GridValues::Reset()
{
    values.clear();
    values.shrink_to_fit();
    prepared = false;
}

// Returns the recorded value nearest to the position. With no recorded lines the position comes
// back unchanged, as the test for that runs before 0 and 1 are added; otherwise a position outside
// 0..1 ends at the nearest end value.
double YGraphEditor::GridValues::Snap(double position)
{
    if (values.empty())
        return position;
    if (!prepared)
    {
        // Done once per set of lines, on the first snap after a painting. PaintRendererGrid()
        // appends the major lines before the minor ones, so the values need sorting for the binary
        // search. Values appended later without a Reset() would stay unsorted.
        prepared = true;
        values.push_back(0.0);
        values.push_back(1.0);
        std::ranges::sort(values);
    }
    // The interval that holds the position; a position on a grid value snaps to that value.
    const auto above = std::ranges::upper_bound(values, position);
    if (above == values.begin())
        return values.front();
    if (above == values.end())
        return values.back();
    const double low = *(above - 1);
    const double high = *above;
    // With 0, 0.25, 0.5 and 1, a position of 0.3 is 0.05 from 0.25 and 0.2 from 0.5 and gives
    // 0.25. Exactly halfway, at 0.375, the higher value wins.
    return position - low < high - position ? low : high;
}

double YGraphEditor::SnapToGridX(double position)
{
    return xGrid_.Snap(position);
}

double YGraphEditor::SnapToGridY(double position)
{
    return yGrid_.Snap(position);
}

YGraphEditor::AxisColors YGraphEditor::GetAxisColors() const
{
    const YColor color = GetColor(YStdColor::Shape);
    const YColor inverse = color.Inverted();
    return {color.WithScaledAlpha(kAxisAlpha), inverse.WithScaledAlpha(kMajorGridAlpha),
            inverse.WithScaledAlpha(kMinorGridAlpha)};
}

// Picks the override before the axis's own renderer. Null means that the caller draws the
// fallback: either there is no renderer, or the view is too narrow, as 0.2..0.25 is with its width
// of 0.05.
YAxisRenderer* YGraphEditor::GetActiveRenderer(YAxisRenderer* overrideRenderer, YAxisRenderer* renderer, double from,
                                               double to) const noexcept
{
    YAxisRenderer* const chosen = overrideRenderer != nullptr ? overrideRenderer : renderer;
    return to - from > kLeastRendererView ? chosen : nullptr;
}

// Gathers what a kept picture of the axes depends on. A setting that changes what PaintAxes()
// draws has to be listed here, or the old picture would stay on show after the setting changes.
YGraphEditor::AxesLook YGraphEditor::GetAxesLook() const
{
    return {.control = YControlLook::Of(*this),
            .drawingArea = drawingArea_,
            .contentRect = contentRect,
            .color = GetColor(YStdColor::Shape),
            .range = range_,
            .view = view_,
            .rightAxisMinimum = rightAxisMinimum,
            .rightAxisMaximum = rightAxisMaximum,
            .flags = {xLabels, yLabels, rightLabels, axes},
            .spacings = {xLabelSpacing, yLabelSpacing, xGridSubdivisions, yGridSubdivisions},
            .renderers = {xAxisRenderer, yAxisRenderer, rightAxisRenderer, xAxisOverrideRenderer, yAxisOverrideRenderer,
                          rightAxisOverrideRenderer},
            .texts = {xText_, yText_, rightText_}};
}

bool YGraphEditor::AreAxesCached() const
{
    return axesLook_ && *axesLook_ == GetAxesLook();
}

// Forces the next background painting to draw the axes again. It is needed after a change that
// GetAxesLook() doesn't gather, such as one to a renderer's marks. The bitmap itself stays
// allocated for reuse.
void YGraphEditor::OutdateAxes() noexcept
{
    axesLook_.reset();
}

// True just when PaintBackground() would copy the kept picture over the whole control, so both
// have to go by the same test.
bool YGraphEditor::CoversBackground(const YRect& /*localRect*/) const
{
    return cacheAxes && AreAxesCached();
}

void YGraphEditor::PaintBackground(YDrawer& drawer)
{
    if (!cacheAxes)
    {
        YControl::PaintBackground(drawer);
        return;
    }
    if (AreAxesCached())
    {
        // The picture already holds the control's own background, so it replaces the pixels
        // instead of blending with them. The grid values stay those of the painting that made the
        // picture, and snapping still matches the lines on show.
        drawer.BitBlt(GetLocalRect(), *axesPicture_, {}, 255, YColorOp::Copy);
        return;
    }
    YControl::PaintBackground(drawer);
    if (collapsed || drawingArea_.IsEmpty())
        return;
    PaintAxes(drawer);
    // Has to come before the graphs are painted, as it copies the finished pixels from the
    // drawer's bitmap and would otherwise keep the graphs as well.
    KeepAxes(drawer);
}

void YGraphEditor::KeepAxes(const YDrawer& drawer)
{
    // Only a painting of all that shows can be kept; a partial one leaves the picture to the next full one.
    const auto* target = dynamic_cast<const YDrawerToYBitmap*>(&drawer);
    if (target == nullptr || target->GetBitmap() == nullptr || !drawer.GetClipRect().Contains(visibleClipRect))
        return;
    if (axesPicture_ == nullptr)
        axesPicture_ = std::make_unique<YBitmap>();
    // The bitmap has the size of the whole control, because PaintBackground() copies it over the
    // local rectangle, but just the visible part is filled.
    axesPicture_->Create(GetCurrentSize());
    CopyBitmapRect(*axesPicture_, visibleClipRect, *target->GetBitmap(), visibleClipRect.GetTopLeft());
    // Set last, as this is what makes AreAxesCached() true. When the function returns early, the
    // old look stays and the axes are drawn again next time.
    axesLook_ = GetAxesLook();
}

void YGraphEditor::PaintAxes(YDrawer& drawer)
{
    const AxisColors colors = GetAxisColors();
    PaintAxisLines(drawer, colors);

    // Emptied before the axes add their lines: otherwise the lines of earlier paintings would pile
    // up, and a set that was already sorted would not be sorted again.
    xGrid_.Reset();
    yGrid_.Reset();
    // A graph may change its renderers' marks under this lock from another thread.
    const YLockGuard dataLock(graphDataLock);
    // The lock is held from the layout of the marks to their drawing, as a placement holds
    // pointers to a renderer's marks and not copies of them.
    PaintXAxis(drawer, colors);
    PaintYAxis(drawer, colors);
    PaintRightAxis(drawer, colors);
}

void YGraphEditor::PaintContent(YDrawer& drawer)
{
    if (drawingArea_.IsEmpty())
        return;
    // With `cacheAxes` on, PaintBackground() has already put the axes under the content.
    if (!cacheAxes)
        PaintAxes(drawer);

    // Cleared before the graphs are painted, so that a hint found afterwards was set during this
    // painting. Such a hint takes precedence over the mouse's values.
    hintText_ = {};
    hintColor_ = {};
    PaintGraphs(drawer);
    if (!hintText_.IsEmpty())
        DrawHint(drawer, hintText_, hintColor_);
    else
        PaintMouseHint(drawer);
    PaintZoomRectangle(drawer);
}

void YGraphEditor::PaintAxisLines(YDrawer& drawer, const AxisColors& colors) const
{
    if (!axes)
        return;
    const YRect& area = drawingArea_;
    if (xLabels)
    {
        drawer.MoveTo({area.left, area.bottom});
        drawer.LineTo({area.right, area.bottom}, colors.axis);
    }
    if (yLabels || rightLabels)
    {
        drawer.MoveTo({area.left, area.top});
        drawer.LineTo({area.left, area.bottom}, colors.axis);
    }
}

void YGraphEditor::FillVerticalLine(YDrawer& drawer, int x, YColor color) const
{
    // Rectangles include their right and bottom edges, so equal left and right values fill a
    // column one pixel wide.
    drawer.FillRectangle({x, drawingArea_.top, x, drawingArea_.bottom}, color);
}

void YGraphEditor::FillHorizontalLine(YDrawer& drawer, int y, YColor color) const
{
    drawer.FillRectangle({drawingArea_.left, y, drawingArea_.right, y}, color);
}

// Draws the grid lines between the marks that a renderer placed and records the position of each
// in `grid`. Minor lines come from the renderer's ticks if it gives them; otherwise each interval
// between two marks is divided into `subdivisions` parts.
void YGraphEditor::PaintRendererGrid(YDrawer& drawer, const AxisColors& colors,
                                     const YAxisRenderer::MarkPlacement& placement, YAxisOrientation orientation,
                                     int subdivisions, GridValues& grid) const
{
    const auto line = [&](int pixel, YColor color, double position) {
        if (orientation == YAxisOrientation::Horizontal)
            FillVerticalLine(drawer, pixel, color);
        else
            FillHorizontalLine(drawer, pixel, color);
        grid.values.push_back(position);
    };

    // The first and the last mark lie on the frame, which needs no grid line.
    const std::vector<YAxisMark*>& marks = placement.marks;
    // Written as `index + 1 < size` because `size - 1` would wrap around to a huge number when
    // there are no marks.
    for (std::size_t index = 1; index + 1 < marks.size(); ++index)
        line(TruncateToInt(marks[index]->pixel), colors.majorGrid, marks[index]->position);
    if (placement.ticks)
    {
        for (const YAxisRenderer::Tick& tick : placement.points)
            line(TruncateToInt(tick.pixel), colors.minorGrid, tick.position);
        return;
    }
    // Fewer than two subdivisions leave no minor lines. Starting at the second mark gives each
    // interval both of its ends, so an axis with one mark or none is skipped.
    for (std::size_t index = 1; subdivisions > 1 && index < marks.size(); ++index)
    {
        const YAxisMark& from = *marks[index - 1];
        const YAxisMark& to = *marks[index];
        const int first = TruncateToInt(from.pixel);
        const int distance = TruncateToInt(to.pixel - first);
        for (int step = 1; step < subdivisions; ++step)
        {
            // Multiplied before it is divided, so that rounding doesn't add up from line to line.
            // Marks at pixels 100 and 150 with 5 subdivisions give lines at 110, 120, 130 and 140,
            // and the positions are divided in the same way.
            line(first + step * distance / subdivisions, colors.minorGrid,
                 from.position + step * (to.position - from.position) / subdivisions);
        }
    }
}

void YGraphEditor::PaintXAxis(YDrawer& drawer, const AxisColors& colors)
{
    YAxisRenderer* const renderer = GetActiveRenderer(xAxisOverrideRenderer, xAxisRenderer, view_.xFrom, view_.xTo);
    if (renderer == nullptr)
    {
        PaintXFallback(drawer, colors);
        return;
    }
    const YRect& area = drawingArea_;
    const YAxisSettings settings{kLabelGap, true, false, ScaleHeight(kTickLength)};
    YAxisRenderer::MarkPlacement placement;
    // The labels get the strip below the drawing area, starting one pixel under the axis line.
    renderer->Layout(drawer, {area.left, area.bottom + 1, area.right, contentRect.bottom}, YAxisOrientation::Horizontal,
                     placement, settings, view_.xFrom, view_.xTo);

    // Covers the drawing area and the label strip together, as both the labels and the grid lines
    // are drawn under it. It lasts until the function returns.
    const YDrawerClipSaver clip(drawer, {area.left, area.top, area.right, contentRect.bottom});
    if (xLabels)
    {
        for (const YAxisMark* mark : placement.marks)
            DrawMarkLabel(drawer, *mark, colors.axis, {});
    }
    PaintRendererGrid(drawer, colors, placement, YAxisOrientation::Horizontal, xGridSubdivisions, xGrid_);
}

void YGraphEditor::PaintYAxis(YDrawer& drawer, const AxisColors& colors)
{
    YAxisRenderer* const renderer = GetActiveRenderer(yAxisOverrideRenderer, yAxisRenderer, view_.yFrom, view_.yTo);
    if (renderer == nullptr)
    {
        PaintYFallback(drawer, colors);
        return;
    }
    const YRect& area = drawingArea_;
    const YAxisSettings settings{kLabelGap, true, false, ScaleWidth(kTickLength)};
    YAxisRenderer::MarkPlacement placement;
    // The labels end a little left of the axis line and are aligned right, towards it.
    renderer->Layout(drawer, {contentRect.left, area.top, area.left - ScaleWidth(kLabelIndent), area.bottom},
                     YAxisOrientation::Vertical, placement, settings, view_.yFrom, view_.yTo);

    // The labels show whether or not the y labels are on: without them they fall into the narrow margin.
    const YDrawerClipSaver clip(drawer, {contentRect.left, area.top, area.right, area.bottom});
    for (const YAxisMark* mark : placement.marks)
        DrawMarkLabel(drawer, *mark, colors.axis, YAlignment::Right);
    PaintRendererGrid(drawer, colors, placement, YAxisOrientation::Vertical, yGridSubdivisions, yGrid_);
}

// Draws labels but no grid lines and records nothing, as the grid belongs to the y axis. It shares
// the vertical view with that axis, and the fallback applies that view to its own minimum and
// maximum.
void YGraphEditor::PaintRightAxis(YDrawer& drawer, const AxisColors& colors) const
{
    const YRect& area = drawingArea_;
    const YRect labels{area.right + ScaleWidth(kLabelIndent), area.top, contentRect.right, area.bottom};
    YAxisRenderer* const renderer =
        GetActiveRenderer(rightAxisOverrideRenderer, rightAxisRenderer, view_.yFrom, view_.yTo);
    if (renderer != nullptr)
    {
        const YAxisSettings settings{kLabelGap, true, false, ScaleWidth(kTickLength)};
        YAxisRenderer::MarkPlacement placement;
        renderer->Layout(drawer, labels, YAxisOrientation::Vertical, placement, settings, view_.yFrom, view_.yTo);
        const YDrawerClipSaver clip(drawer, {area.right, area.top, contentRect.right, area.bottom});
        for (const YAxisMark* mark : placement.marks)
            DrawMarkLabel(drawer, *mark, colors.axis, YAlignment::Left);
        return;
    }
    if (!rightLabels)
        return;

    const YFont& font = drawer.GetStdFont(YStdFont::Italic);
    const double span = rightAxisMaximum - rightAxisMinimum;
    // The view is given in fractions of the full range: with a minimum of -60, a maximum of 0 and
    // a view of 0.5..1, the labels run from -30 to 0.
    const double first = rightAxisMinimum + span * view_.yFrom;
    const double last = rightAxisMinimum + span * view_.yTo;
    drawer.AlignedTextOut(font, labels, FormatRightValue(first), kLeftBottom, colors.axis);
    drawer.AlignedTextOut(font, labels, FormatRightValue(last), kLeftTop, colors.axis);
    const int height = area.GetHeight();
    const int count = height / ScaleHeight(yLabelSpacing);
    const int halfHeight = ScaleHeight(kFallbackLabelHalfHeight);
    for (int index = 1; index < count; ++index)
    {
        // Index 0 and `count` are the end labels drawn above, so the loop fills in just those
        // between. Pixels grow downwards, so higher values are subtracted from the bottom.
        const int y = area.bottom - index * height / count;
        drawer.AlignedTextOut(font, {labels.left, y - halfHeight, labels.right, y + halfHeight},
                              FormatRightValue(first + index * (last - first) / count), kLeftCentred, colors.axis);
    }
}

// Draws the x axis without a renderer: a label at each end of the view, as many evenly spaced ones
// between as fit, and grid lines at a multiple of the label count. It works from the view's width
// in pixels, so the values are whatever falls there and need not be round.
void YGraphEditor::PaintXFallback(YDrawer& drawer, const AxisColors& colors) const
{
    const YRect& area = drawingArea_;
    const int width = area.GetWidth();
    const int spacing = ScaleWidth(xLabelSpacing);
    const int otherSpacing = ScaleHeight(yLabelSpacing);
    if (xLabels)
    {
        const YFont& font = drawer.GetStdFont(YStdFont::Italic);
        const YRect labels{area.left, area.bottom + 1, area.right, contentRect.bottom};
        const double span = range_.xMaximum - range_.xMinimum;
        const double first = range_.xMinimum + span * view_.xFrom;
        const double last = range_.xMinimum + span * view_.xTo;
        const YString firstText = FormatXValue(first);
        const YString lastText = FormatXValue(last);
        drawer.AlignedTextOut(font, labels, firstText, kLeftCentred, colors.axis);
        drawer.AlignedTextOut(font, labels, lastText, kRightCentred, colors.axis);
        // The labels between the ends keep clear of their neighbours, the end labels above all, which wide labels or
        // a large scale would run them into: then every second or third shows.
        const int count = width / spacing;
        std::vector<YString> texts;
        std::vector<YEvenLabel> inner;
        // The first pass only formats and measures, since the stride depends on the widths of all
        // the labels. `texts` and `inner` hold label `index` at `index - 1`, as the left end label
        // is not among them.
        for (int index = 1; index < count; ++index)
        {
            texts.push_back(FormatXValue(first + index * (last - first) / count));
            const int textWidth = font.GetTextWidth(texts.back());
            inner.push_back({area.left + index * width / count - textWidth / 2, textWidth});
        }
        const int stride = GetEvenLabelStride(inner, area.left + font.GetTextWidth(firstText),
                                              area.right - font.GetTextWidth(lastText), ScaleWidth(kLabelGap));
        // Starts at the stride and not at 1, so the labels that remain are evenly spaced from the
        // left end: a stride of 2 shows labels 2, 4 and so on. The stride must be at least 1, or
        // the loop would not advance.
        for (int index = stride; index < count; index += stride)
        {
            const int x = area.left + index * width / count;
            // The box reaches a whole spacing to each side, which leaves room for a text wider
            // than one spacing.
            drawer.AlignedTextOut(font, {x - spacing, labels.top, x + spacing, labels.bottom},
                                  texts[static_cast<std::size_t>(index - 1)], kCentred, colors.axis);
        }
    }
    // Where labels stand further apart along this axis than along the other, extra major lines
    // keep the cells roughly square. With a width of 400, spacings of 80 and 40 and 5
    // subdivisions, the factor is 2 and `lines` is 50: a line every 8 pixels, a major one every 40
    // and a label every 80.
    const int factor = std::max(1, spacing / otherSpacing);
    const int lines = width / spacing * factor * xGridSubdivisions;
    for (int index = 1; index < lines; ++index)
    {
        // Zero subdivisions make `lines` 0, so the loop draws nothing then, and the test for zero
        // guards the remainder.
        const bool isMajor = xGridSubdivisions > 0 && index % xGridSubdivisions == 0;
        FillVerticalLine(drawer, area.left + index * width / lines, isMajor ? colors.majorGrid : colors.minorGrid);
    }
}

// The counterpart of PaintXFallback() for the y axis, counting from the bottom up. Labels of one
// line's height need no stride, so each of them is drawn.
void YGraphEditor::PaintYFallback(YDrawer& drawer, const AxisColors& colors) const
{
    const YRect& area = drawingArea_;
    const int height = area.GetHeight();
    const int spacing = ScaleHeight(yLabelSpacing);
    const int otherSpacing = ScaleWidth(xLabelSpacing);
    if (yLabels)
    {
        const YFont& font = drawer.GetStdFont(YStdFont::Italic);
        const YRect labels{contentRect.left, area.top, area.left - ScaleWidth(kLabelIndent), area.bottom};
        const double span = range_.yMaximum - range_.yMinimum;
        const double first = range_.yMinimum + span * view_.yFrom;
        const double last = range_.yMinimum + span * view_.yTo;
        drawer.AlignedTextOut(font, labels, FormatYValue(first), kRightBottom, colors.axis);
        drawer.AlignedTextOut(font, labels, FormatYValue(last), kRightTop, colors.axis);
        const int count = height / spacing;
        const int halfHeight = ScaleHeight(kFallbackLabelHalfHeight);
        for (int index = 1; index < count; ++index)
        {
            // With a height of 200 and a spacing of 40, `count` is 5 and the labels stand 40, 80,
            // 120 and 160 pixels above the bottom.
            const int y = area.bottom - index * height / count;
            drawer.AlignedTextOut(font, {labels.left, y - halfHeight, labels.right, y + halfHeight},
                                  FormatYValue(first + index * (last - first) / count), kRightCentred, colors.axis);
        }
    }
    const int factor = std::max(1, spacing / otherSpacing);
    const int lines = height / spacing * yGridSubdivisions * factor;
    for (int index = 1; index < lines; ++index)
    {
        const bool isMajor = yGridSubdivisions > 0 && index % yGridSubdivisions == 0;
        FillHorizontalLine(drawer, area.bottom - index * height / lines, isMajor ? colors.majorGrid : colors.minorGrid);
    }
}

void YGraphEditor::PaintGraphs(YDrawer& drawer)
{
    // The first graph is painted last, so that it lies on top, as it is the first to get the mouse.
    const auto paintPass = [&](bool foreground) {
        for (int index = graphs_.GetCount(); index-- > 0;)
        {
            YGraph& graph = *graphs_[index];
            // Overlay graphs are left out because a YOverlayPainter paints each of them above the
            // editor.
            if (graph.visible && !graph.overlay && graph.foreground == foreground)
                graph.Paint(*this, drawer);
        }
    };
    // With graphs A, B and C, of which B is in the foreground, the order is C, A, then B. The
    // second pass is skipped when no graph asks for it.
    paintPass(false);
    if (std::ranges::any_of(graphs_, [](const YGraph* graph) { return graph->foreground; }))
        paintPass(true);
}

void YGraphEditor::PaintMouseHint(YDrawer& drawer) const
{
    // Asking the system where the mouse is costs more than the painting of a curve, and the mouse can lie over the
    // area only while the editor is hovered.
    if (!mouseValue || !hovered)
        return;
    const YPoint mouse = GetMousePositionInControl();
    if (!drawingArea_.Contains(mouse))
        return;
    DrawHint(drawer, FormatItemText(ToValues(mouse)), drawer.GetStdColor(YStdColor::Shape));
}

void YGraphEditor::PaintZoomRectangle(YDrawer& drawer) const
{
    if (!zoomRectangleDrag_)
        return;
    const YRect& area = drawingArea_;
    // The drag's corners are kept as fractions of the full range and not as pixels, so they are
    // converted with the current view. With an area from 100 to 300 and a view of 0.5..1, the
    // fraction 0.75 lands at pixel 200.
    const auto toPixels = [&](YGraphPoint fractions) {
        const double x = area.left + (area.right - area.left) * (fractions.x - view_.xFrom) / (view_.xTo - view_.xFrom);
        const double y =
            area.bottom - (area.bottom - area.top) * (fractions.y - view_.yFrom) / (view_.yTo - view_.yFrom);
        return YPoint{RoundHalfUpToInt(x), RoundHalfUpToInt(y)};
    };
    DrawSelectionRectangle(drawer, YRect::FromCorners(toPixels(dragStart_), toPixels(dragPoint_)), YStdColor::Blue);
}

// Places the box beside the mouse, centred on it vertically, and moves it to stay within the top
// and bottom of the drawing area.
void YGraphEditor::DrawHint(YDrawer& drawer, const YString& text, YColor color) const
{
    const YPoint mouse = GetMousePositionInControl();
    const YFont& font = drawer.GetStdFont();
    const YSize extent = MeasureTextExtent(font, text);
    const YRect& area = drawingArea_;

    const int height = extent.height + ScaleHeight(kHintPadding);
    int top = mouse.y - height / 2;
    if (top <= area.top)
        top = area.top + 1;
    int bottom = top + height - 1;
    if (bottom >= area.bottom)
    {
        // Moved up by its full height. If the text is taller than the area, the top is limited
        // again while the bottom stays, so the box shrinks to the area.
        bottom = area.bottom - 1;
        top = bottom - height + 1;
        if (top <= area.top)
            top = area.top + 1;
    }

    // Right of the mouse, unless the box would leave the area there.
    const int width = extent.width + ScaleWidth(kHintPadding);
    const int distance = ScaleWidth(kHintDistance);
    // The distance counts from the area's edge when the mouse lies beyond it. For a box 44 wide
    // and the mouse at 100, it spans 120..163; if the area ends at 150, it goes to the left and
    // spans 37..80.
    int left = std::max(area.left, mouse.x) + distance;
    int right = left + width - 1;
    if (right >= area.right)
    {
        right = std::min(area.right, mouse.x) - distance;
        left = right - width + 1;
    }

    // An alpha of 0 stands for no colour. It is resolved before the call, because the box colour
    // is derived from the text colour.
    const YColor textColor = color.alpha != 0 ? color : DefaultHintColor(drawer);
    DrawHintBox(drawer, text, textColor, HintBoxColor(textColor), font, {left, top, right, bottom});
}

void YGraphEditor::DrawHintBox(YDrawer& drawer, const YString& text, YColor textColor, YColor boxColor,
                               const YFont& font, const YRect& rect)
{
    // Repeated here for callers that pass their own box colour and leave the text colour unset.
    if (textColor.alpha == 0)
        textColor = DefaultHintColor(drawer);
    drawer.Rectangle(rect, boxColor);
    drawer.FillRectangle(rect.Inset(1, 1), boxColor.WithScaledAlpha(kHintFillAlpha));
    drawer.AlignedTextOut(font, rect.Inset(2, 2), text, TextLayoutFlags::TopLeft, textColor);
}

void YGraphEditor::DrawSelectionRectangle(YDrawer& drawer, YRect rect, YStdColor color)
{
    const YColor fill = drawer.GetStdColor(color);
    // Takes the corners in any order, so a drag to the left or upwards still gives a proper
    // rectangle.
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom)
        std::swap(rect.top, rect.bottom);
    drawer.FillRectangle(rect, fill.WithScaledAlpha(kSelectionFillAlpha));
    drawer.Rectangle(rect, fill.WithAlpha(255));
}
