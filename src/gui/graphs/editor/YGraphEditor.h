#pragma once

#include "core/containers/YArray.h"
#include "gui/graphs/axes/YAxisRenderer.h"
#include "gui/graphs/base/YGraph.h"
#include "gui/window/control/YControl.h"
#include "gui/window/control/YControlLook.h"
#include "gui/window/painting/YControlInvalidator.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

class YBitmap;
class YFont;
class YStyle;
class YSynchronizer;
class YZoomer;

/// The part of a graph editor's ranges that its drawing area shows, as fractions 0..1 of each range.
struct YGraphView
{
    double xFrom = 0.0;
    double xTo = 1.0;
    double yFrom = 0.0;
    double yTo = 1.0;

    friend constexpr bool operator==(const YGraphView&, const YGraphView&) = default;
};

/// A point of a graph: in values, or in fractions of the ranges, as the operation says.
struct YGraphPoint
{
    double x = 0.0;
    double y = 0.0;
};

/// The control that shows and edits graphs: it maps their ranges onto a drawing area framed by axis labels, draws the
/// axes and a grid, lets every graph paint itself and hands the mouse to them. Two zoomers, the wheel, the digit keys
/// and Alt with the mouse choose the visible window.
///
///     YGraphEditor& editor = panel.AddChild<YGraphEditor>("Curve");
///     editor.xAxisRenderer = &frequencies;
///     editor.AddGraph(curve, true);
///
/// The editor points to its graphs and axis renderers but owns neither; their owner keeps them alive as long as the
/// editor may paint or take input. Graphs are only added. GUI thread, apart from InvalidateAll() and
/// InvalidateGraph(), which any thread may call.
class YGraphEditor : public YControl
{
public:
    /// Texts of axis values and of the value under the mouse.
    using ValueText = YString (*)(const YGraphEditor& editor, double value);
    using ItemText = YString (*)(const YGraphEditor& editor, YGraphPoint values);

    explicit YGraphEditor(YControl* parent, YString editorName = {});
    ~YGraphEditor() override;

    /// Appends the graph, gives it an overlay painter if it asks for one, and maps it. With `takeRanges` the first
    /// graph gives the editor its ranges.
    void AddGraph(YGraph& graph, bool takeRanges = false);
    const YArray<YGraph*>& GetGraphs() const noexcept { return graphs_; }

    /// Lays a child out below the drawing area, above the strips added before it, and as wide as the drawing area,
    /// so that a meter or a scale reads on the x axis.
    void AddStrip(YControl& strip);

    // Geometry, in the editor's local coordinates. All are empty until the editor is first placed.

    const YRect& GetDrawingArea() const noexcept { return drawingArea_; }
    const YRect& GetFrameRect() const noexcept { return frameRect_; }
    /// Where graphs may draw beyond the drawing area: handles of points at its edges.
    const YRect& GetHandleArea() const noexcept { return handleArea_; }

    const YGraphRange& GetRange() const noexcept { return range_; }
    /// Maps the graphs again and repaints.
    void SetRange(const YGraphRange& range);
    const YGraphView& GetView() const noexcept { return view_; }

    /// A local point as fractions of the ranges (y grows upwards).
    YGraphPoint ToFractions(YPoint localPoint) const noexcept;
    /// A local point as values of the ranges.
    YGraphPoint ToValues(YPoint localPoint) const noexcept;

    // The view

    YZoomer& GetZoomerX() const noexcept { return *zoomerX_; }
    YZoomer& GetZoomerY() const noexcept { return *zoomerY_; }

    /// Takes the view from the zoomers, lays the editor out and maps every graph again.
    void OnZoomerChanged();

    /// One zoom step about a local point, on the axes that may zoom.
    void ZoomInAt(YPoint localPoint);
    void ZoomOutAt(YPoint localPoint);

    // Repainting

    /// Neither waits nor allocates.
    void InvalidateAll() noexcept;
    /// Only the graph's overlay painter, if it has one; otherwise the whole editor.
    void InvalidateGraph(const YGraph& graph) noexcept;
    /// The same, at once, on the GUI thread.
    void RedrawGraph(const YGraph& graph);

    /// Repaints, at once on the GUI thread, what the graphs may draw on: with cacheAxes and a cached picture that is
    /// current only the handle area, otherwise all of the editor.
    void RedrawGraphs();

    /// With cacheAxes: the picture of the axes is drawn anew at the next painting, for an owner that has changed the
    /// marks of an axis renderer.
    void OutdateAxes() noexcept;

    // Texts. The default for values is the percent text.

    /// Null restores the default.
    void SetXTextCallback(ValueText function) noexcept;
    void SetYTextCallback(ValueText function) noexcept;
    void SetThirdTextCallback(ValueText function) noexcept;
    void SetItemTextCallback(ItemText function) noexcept;

    YString FormatXValue(double value) const { return xText_(*this, value); }
    YString FormatYValue(double value) const { return yText_(*this, value); }
    YString FormatRightValue(double value) const { return rightText_(*this, value); }
    YString FormatItemText(YGraphPoint values) const { return itemText_(*this, values); }

    /// The x text, a line feed and the y text.
    static YString DefaultItemText(const YGraphEditor& editor, YGraphPoint values);

    /// The level in dB on an axis of the square root of an amplitude, where 0.5 is -12 dB.
    static YString RootLevelText(const YGraphEditor& editor, double root);

    // The grid of the last painting

    /// The nearest grid line to a fraction of the x range; the position itself when there was no grid.
    double SnapToGridX(double position);
    double SnapToGridY(double position);

    // Hints. A graph sets one while it paints; the editor draws it beside the mouse after all graphs.

    /// A colour of alpha 0 stands for the default one.
    void SetHint(YString text, YColor color = {});
    const YString& GetHintText() const noexcept { return hintText_; }

    /// A box with the text beside the mouse, inside the drawing area.
    void DrawHint(YDrawer& drawer, const YString& text, YColor color) const;
    static void DrawHintBox(YDrawer& drawer, const YString& text, YColor textColor, YColor boxColor, const YFont& font,
                            const YRect& rect);
    /// A faint fill with a full outline, in a colour of the style.
    static void DrawSelectionRectangle(YDrawer& drawer, YRect rect, YStdColor color);

    // YControl

    YSize GetContentSize() const override;
    YSize GetMinimalSize() const override;
    YStretch GetStretchDirections() const override { return YStretch::Both; }
    void UpdatePlacement() override;
    void PaintBackground(YDrawer& drawer) override;
    bool CoversBackground(const YRect& localRect) const override;
    void PaintContent(YDrawer& drawer) override;
    void Actualise() override { UpdateLayout(); }
    void GetHelp(YXMLItem& document) const override;
    bool IsFocusable() const override { return true; }
    bool HandleEvent(const YSystemEvent& event) override;
    YStdCursor GetCursor(YPoint localPoint, const YCursor*& ownCursor) const override;

    /// Keeps each graph's state in a sub-item "graph<number>".
    bool SaveState(YXMLItem& item) const override;
    void LoadState(const YXMLItem& item) override;

    // Options, set by the owner after construction

    bool zoomX = true;        ///< the horizontal zoomer shows, and zooming acts on x
    bool zoomY = true;        ///< likewise for y
    bool xLabels = true;      ///< labels below the drawing area
    bool yLabels = true;      ///< labels left of it
    bool rightLabels = false; ///< labels right of it
    bool axes = true;         ///< the bottom and left axis lines
    bool mouseValue = false;  ///< the value under the mouse shows as a hint, and every move repaints

    /// Keeps the background, the axis lines, the labels and the grid in a picture of their own, which is drawn again
    /// only when what it shows changes, and paints only the graphs over it: for a display whose graphs move on every
    /// tick. Every layout draws it anew. What lies behind the editor is taken to change only with a layout or the
    /// editor's state; an owner that changes an axis renderer's marks calls OutdateAxes().
    bool cacheAxes = false;

    // Unscaled pixels
    int xLabelSpacing = 60; ///< per label of the evenly spaced fallback labels
    int yLabelSpacing = 30;
    int xGridSubdivisions = 4; ///< grid lines per label interval
    int yGridSubdivisions = 4;

    /// What the right axis's fallback labels show for the whole y range.
    double rightAxisMinimum = 0.0;
    double rightAxisMaximum = 1.0;

    // Set by the owner; graphs set the overrides, which come first. Neither is owned.
    YAxisRenderer* xAxisRenderer = nullptr;
    YAxisRenderer* yAxisRenderer = nullptr;
    YAxisRenderer* rightAxisRenderer = nullptr;
    YAxisRenderer* xAxisOverrideRenderer = nullptr;
    YAxisRenderer* yAxisOverrideRenderer = nullptr;
    YAxisRenderer* rightAxisOverrideRenderer = nullptr;

    /// Lent by a graph whose data, renderers among them, another thread may change; held while the axes are drawn.
    YSynchronizer* graphDataLock = nullptr;

private:
    /// Unscaled pixels between the drawing area and the y and right labels.
    static constexpr int kLabelIndent = 4;

    struct Margins
    {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;

        friend bool operator==(const Margins&, const Margins&) = default;
    };

    /// Everything besides the renderers' marks that the cached picture of the axes shows.
    struct AxesLook
    {
        YControlLook control;
        YRect drawingArea;
        YRect contentRect;
        YColor color;
        YGraphRange range;
        YGraphView view;
        double rightAxisMinimum = 0.0;
        double rightAxisMaximum = 0.0;
        std::array<bool, 4> flags{};   ///< x labels, y labels, right labels, axes
        std::array<int, 4> spacings{}; ///< x and y label spacing, x and y grid subdivisions
        std::array<const YAxisRenderer*, 6> renderers{};
        std::array<ValueText, 3> texts{};

        friend bool operator==(const AxesLook&, const AxesLook&) = default;
    };

    /// What one painting derives from the editor's colour.
    struct AxisColors
    {
        YColor axis;
        YColor majorGrid;
        YColor minorGrid;
    };

    /// The grid lines that one axis drew, as fractions of its range.
    struct GridValues
    {
        std::vector<double> values;
        bool prepared = false;

        void Reset();
        double Snap(double position);
    };

    Margins GetMargins() const;
    int GetLabelMargin(ValueText text, double minimum, double maximum) const;
    YAxisRenderer* GetActiveRenderer(YAxisRenderer* overrideRenderer, YAxisRenderer* renderer, double from,
                                     double to) const noexcept;
    YGraphPoint ToFractions(YPoint localPoint, const YGraphView& view) const noexcept;
    void PlaceOverlayPainters();

    // YGraphEditorInput.cpp
    bool HandleMouseZoom(const YSystemEvent& event, YPoint point);
    void EndZoomRectangle();
    bool OfferToGraphs(const YSystemEvent& event);
    bool HandleOwnInput(const YSystemEvent& event, YPoint point);
    bool HandleKeyDown(const YSystemEvent& event);
    bool HandleDigit(const YSystemEvent& event);

    // YGraphEditorPainting.cpp
    AxesLook GetAxesLook() const;
    bool AreAxesCached() const;
    void PaintAxes(YDrawer& drawer);
    void KeepAxes(const YDrawer& drawer);
    AxisColors GetAxisColors() const;
    void PaintAxisLines(YDrawer& drawer, const AxisColors& colors) const;
    void PaintRendererGrid(YDrawer& drawer, const AxisColors& colors, const YAxisRenderer::MarkPlacement& placement,
                           YAxisOrientation orientation, int subdivisions, GridValues& grid) const;
    void PaintXAxis(YDrawer& drawer, const AxisColors& colors);
    void PaintYAxis(YDrawer& drawer, const AxisColors& colors);
    void PaintRightAxis(YDrawer& drawer, const AxisColors& colors) const;
    void PaintXFallback(YDrawer& drawer, const AxisColors& colors) const;
    void PaintYFallback(YDrawer& drawer, const AxisColors& colors) const;
    void PaintGraphs(YDrawer& drawer);
    void PaintMouseHint(YDrawer& drawer) const;
    void PaintZoomRectangle(YDrawer& drawer) const;
    void FillVerticalLine(YDrawer& drawer, int x, YColor color) const;
    void FillHorizontalLine(YDrawer& drawer, int y, YColor color) const;

    YArray<YGraph*> graphs_;   ///< in the order they were added; not owned
    YArray<YControl*> strips_; ///< children
    YRect drawingArea_;
    YRect frameRect_;
    YRect handleArea_;
    YGraphRange range_;
    YGraphView view_;

    ValueText xText_;
    ValueText yText_;
    ValueText rightText_;
    ItemText itemText_;

    YZoomer* zoomerX_ = nullptr; ///< children
    YZoomer* zoomerY_ = nullptr;

    GridValues xGrid_;
    GridValues yGrid_;

    // Alt + drag: a zoom rectangle, or with Ctrl a scroll; both as fractions like the view
    bool zoomRectangleDrag_ = false;
    bool scrollDrag_ = false;
    YGraphPoint dragStart_;
    YGraphPoint dragPoint_;

    std::unique_ptr<YBitmap> axesPicture_; ///< with cacheAxes: the background and axes of the look kept beside it
    std::optional<AxesLook> axesLook_;

    YString hintText_; ///< lives for one painting
    YColor hintColor_;

    YControlInvalidator invalidator_{this};
};
