/*
 * Turns pixels into fractions of the ranges through view_, and fractions into values through
 * range_. Fractions grow upwards while pixels and the vertical zoomer grow downwards, so y is
 * turned over on the way. Zooming changes the zoomers first; OnZoomerChanged then brings view_ up
 * to date, lays the editor out and maps the graphs. UpdatePlacement derives the areas from the
 * content less the margins, which depend on the axis texts and so on the range. The editor's lock
 * has to nest, as methods that hold it call others that take it.
 */
#include "gui/graphs/editor/YGraphEditor.h"

#include "core/text/Translation.h"
#include "data/xml/YXMLItem.h"
#include "gui/controls/ControlHelp.h"
#include "gui/controls/scrolling/YZoomer.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/graphics/fonts/YFont.h"
#include "gui/graphs/editor/YGraphOverlayPainter.h"
#include "gui/window/layouts/YLayoutCorner.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "gui/window/style/YDrawerUsingStyle.h"
#include "values/numbers/YValueVolume.h"
#include "values/text/ValueText.h"

#include <algorithm>

namespace
{
/// The least visible share of a range.
constexpr double kMinimalView = 1e-8;

// Unscaled pixels
constexpr int kLabelMargin = 41;
// Stands at the top, and on each other side that shows no labels.
constexpr int kPlainMargin = 5;
constexpr int kXLabelMargin = 17;
constexpr int kContentHeight = 30;
constexpr int kMinimalExtraWidth = 96;
constexpr int kMinimalExtraHeight = 126;

/// How far the handle area reaches beyond the drawing area's left and bottom edges.
constexpr int kHandleReach = 2;

// The editor is not needed here; the parameter lets the function serve as a ValueText.
YString PercentText(const YGraphEditor& /*editor*/, double value)
{
    return FormatPercent(value);
}

YZoomer& AddZoomer(YGraphEditor& editor, YString name, YDirection direction)
{
    auto& zoomer = editor.AddChild<YZoomer>(std::move(name), direction, 0.0, 1.0, YZoomButtons::All, kMinimalView);
    // Both zoomers report to one handler, which reads the vertical one and finds the horizontal
    // one's ends already in view_.
    zoomer.onChange.Connect(&editor, &YGraphEditor::OnZoomerChanged);
    return zoomer;
}

// The name follows the order of adding, "graph0" for the first, so saved states find their graphs
// again only if these are added in the same order.
YString GraphItemName(int index)
{
    return "graph" + YString::FromInt(index);
}
} // namespace

YGraphEditor::YGraphEditor(YControl* parent, YString editorName)
    : YControl(parent, std::move(editorName)),
      xText_(&PercentText),
      yText_(&PercentText),
      rightText_(&PercentText),
      itemText_(&DefaultItemText)
{
    controlType = YControlType::Control;
    freeChildrenInContentSize = false;

    auto& corner = AddLayout<YLayoutCorner>();
    zoomerX_ = &AddZoomer(*this, "ZoomerX", YDirection::Across);
    // The horizontal zoomer is bound to the view itself, as both count from the left. The vertical
    // one counts from the top and the view from the bottom, so it stays unbound and
    // OnZoomerChanged converts it.
    zoomerX_->boundStart = &view_.xFrom;
    zoomerX_->boundEnd = &view_.xTo;
    zoomerX_->ApplyView();
    zoomerY_ = &AddZoomer(*this, "ZoomerY", YDirection::Down);
    corner.AddAt(*zoomerX_, YCornerTarget::Bottom);
    corner.AddAt(*zoomerY_, YCornerTarget::Right);
}

YGraphEditor::~YGraphEditor()
{
    const auto lock = LockForWriting();
    // Only the pointers go; the graphs stay with their owner.
    graphs_.Clear();
}

void YGraphEditor::AddGraph(YGraph& graph, bool takeRanges)
{
    const auto lock = LockForWriting();
    graphs_.Add(&graph);
    // The graph is in the list by now, so a count of 1 means it is the first; for later graphs
    // takeRanges has no effect.
    if (takeRanges && graphs_.GetCount() == 1)
        range_ = graph.GetRange();
    if (graph.overlay)
        graph.overlayPainter_ = new YGraph::YOverlayPainter(this, YString(), graph); // a child, which the editor owns
    graph.UpdateMapping(*this);
    // Gives a new painter its place at once, without waiting for a layout.
    PlaceOverlayPainters();
    Invalidate();
}

void YGraphEditor::SetRange(const YGraphRange& range)
{
    const auto lock = LockForWriting();
    // Taken before range_ changes, since the margins are measured from the texts of the range's
    // ends.
    const Margins before = GetMargins();
    range_ = range;
    // The labels of the new ends may want margins of another width.
    if (GetMargins() != before && placed)
    {
        // The placement that belongs to a layout maps the graphs with the new range, so the loop
        // below is not needed then.
        UpdateLayout();
        return;
    }
    for (YGraph* graph : graphs_)
        graph->UpdateMapping(*this);
    Invalidate();
}

YGraphPoint YGraphEditor::ToFractions(YPoint localPoint) const noexcept
{
    return ToFractions(localPoint, view_);
}

// Points outside the drawing area give fractions outside the view; nothing is clamped. The area
// needs a width and a height, as both are divisors. With an area from 100 to 300 across and a view
// of 0.25 to 0.75, x = 150 gives 0.25 + 0.5 * 50 / 200 = 0.375.
YGraphPoint YGraphEditor::ToFractions(YPoint localPoint, const YGraphView& view) const noexcept
{
    const YRect& area = drawingArea_;
    const double width = area.right - area.left;
    const double height = area.bottom - area.top;
    return {view.xFrom + (view.xTo - view.xFrom) * (localPoint.x - area.left) / width,
            view.yFrom + (view.yTo - view.yFrom) * (area.bottom - localPoint.y) / height};
}

// Linear in both axes: a fraction of 0.375 in a range of 20 to 100 is 20 + 80 * 0.375 = 50.
YGraphPoint YGraphEditor::ToValues(YPoint localPoint) const noexcept
{
    const YGraphPoint fractions = ToFractions(localPoint);
    return {range_.xMinimum + (range_.xMaximum - range_.xMinimum) * fractions.x,
            range_.yMinimum + (range_.yMaximum - range_.yMinimum) * fractions.y};
}

void YGraphEditor::OnZoomerChanged()
{
    const auto lock = LockForWriting();
    // A vertical zoomer that starts at 0.1 and shows 0.3 gives a view from 0.6 to 0.9. This has to
    // precede the layout, which maps the graphs from the view.
    view_.yFrom = 1.0 - zoomerY_->GetViewStart() - zoomerY_->GetViewSize();
    view_.yTo = 1.0 - zoomerY_->GetViewStart();
    Actualise();
    for (YGraph* graph : graphs_)
        graph->UpdateMapping(*this);
}

void YGraphEditor::ZoomInAt(YPoint localPoint)
{
    // Taken once for both axes, before a zoomer moves: the horizontal one is bound to view_, which
    // this conversion reads.
    const YGraphPoint fractions = ToFractions(localPoint);
    if (zoomX)
        zoomerX_->ZoomInAt(fractions.x);
    // A point at 0.8 of the range from below lies at 0.2 on the zoomer, which counts from the top.
    if (zoomY)
        zoomerY_->ZoomInAt(1.0 - fractions.y);
    OnZoomerChanged();
}

void YGraphEditor::ZoomOutAt(YPoint localPoint)
{
    const YGraphPoint fractions = ToFractions(localPoint);
    if (zoomX)
        zoomerX_->ZoomOutAt(fractions.x);
    if (zoomY)
        zoomerY_->ZoomOutAt(1.0 - fractions.y);
    OnZoomerChanged();
}

void YGraphEditor::InvalidateAll() noexcept
{
    // Goes through the invalidator because any thread may call this, whereas Invalidate() is for
    // the GUI thread.
    invalidator_.InvalidateAll();
}

void YGraphEditor::RedrawGraphs()
{
    // With an outdated picture, repainting the handle area alone would leave old labels standing
    // around it.
    if (cacheAxes && AreAxesCached())
        InvalidateRect(handleArea_);
    else
        Invalidate();
}

void YGraphEditor::InvalidateGraph(const YGraph& graph) noexcept
{
    // A graph that became an overlay only after it was added has no painter, and repaints with the editor.
    if (graph.overlay && graph.overlayPainter_ != nullptr)
        graph.overlayPainter_->InvalidateAll();
    else
        InvalidateAll();
}

void YGraphEditor::RedrawGraph(const YGraph& graph)
{
    if (graph.overlayPainter_ != nullptr)
        graph.overlayPainter_->Invalidate();
    else
        Invalidate();
}

void YGraphEditor::SetXTextCallback(ValueText function) noexcept
{
    // The pointer is never left null, so FormatXValue can call it unchecked; the other setters
    // keep the same rule.
    xText_ = function != nullptr ? function : &PercentText;
}

void YGraphEditor::SetYTextCallback(ValueText function) noexcept
{
    yText_ = function != nullptr ? function : &PercentText;
}

void YGraphEditor::SetThirdTextCallback(ValueText function) noexcept
{
    rightText_ = function != nullptr ? function : &PercentText;
}

void YGraphEditor::SetItemTextCallback(ItemText function) noexcept
{
    itemText_ = function != nullptr ? function : &DefaultItemText;
}

YString YGraphEditor::DefaultItemText(const YGraphEditor& editor, YGraphPoint values)
{
    return editor.FormatXValue(values.x) + u'\n' + editor.FormatYValue(values.y);
}

YString YGraphEditor::RootLevelText(const YGraphEditor& /*editor*/, double root)
{
    // Squaring gives back the amplitude: a root of about 0.71 is an amplitude of 0.5, about -6 dB.
    return YValueVolume::FormatDb(root * root);
}

void YGraphEditor::SetHint(YString text, YColor color)
{
    hintText_ = std::move(text);
    hintColor_ = color;
}

int YGraphEditor::GetLabelMargin(ValueText text, double minimum, double maximum) const
{
    // Wide enough for the evenly spaced labels at the ends of the range, which the style's scale may widen beyond
    // the usual margin.
    const YControlDrawer drawer(*this);
    const YFont& font = drawer.GetStdFont(YStdFont::Italic);
    const int widest = std::max(font.GetTextWidth(text(*this, minimum)), font.GetTextWidth(text(*this, maximum)));
    // At a scale of 1, texts up to 36 pixels wide keep the usual margin of 41, as 36 + 4 + 1 just
    // reaches it; a text of 50 pixels asks for 55.
    return std::max(ScaleWidth(kLabelMargin), widest + ScaleWidth(kLabelIndent) + 1);
}

YGraphEditor::Margins YGraphEditor::GetMargins() const
{
    // The text callbacks run while this lock is held, and from SetRange and UpdatePlacement while
    // it is held for writing.
    const auto lock = LockForReading();
    const int left = yLabels ? GetLabelMargin(yText_, range_.yMinimum, range_.yMaximum) : ScaleWidth(kPlainMargin);
    const int right =
        rightLabels ? GetLabelMargin(rightText_, rightAxisMinimum, rightAxisMaximum) : ScaleWidth(kPlainMargin);
    return {left, ScaleHeight(kPlainMargin), right, ScaleHeight(xLabels ? kXLabelMargin : kPlainMargin)};
}

YSize YGraphEditor::GetContentSize() const
{
    const Margins margins = GetMargins();
    return {ScaleWidth(xLabelSpacing) + margins.left + margins.right,
            margins.top + margins.bottom + ScaleHeight(kContentHeight)};
}

// Larger than the content size: at a scale of 1 and the default label spacing, 156 by 126 plus the
// margins, against 60 by 30.
YSize YGraphEditor::GetMinimalSize() const
{
    const Margins margins = GetMargins();
    return {ScaleWidth(xLabelSpacing + kMinimalExtraWidth) + margins.left + margins.right,
            margins.top + margins.bottom + ScaleHeight(kMinimalExtraHeight)};
}

void YGraphEditor::UpdatePlacement()
{
    const auto lock = LockForWriting();
    // Before the layouts run, so that a hidden zoomer leaves its strip to the drawing area.
    zoomerX_->visible = zoomX;
    zoomerY_->visible = zoomY;
    // Has to come before the areas are worked out, as they start from the content rectangle that
    // it leaves.
    YControl::UpdatePlacement();

    const Margins margins = GetMargins();
    const YRect& rect = contentRect;
    drawingArea_ = {rect.left + margins.left, rect.top + margins.top, rect.right - margins.right,
                    rect.bottom - margins.bottom};
    frameRect_ = drawingArea_.Inset(-1, -1);
    // Reaches a little past the left and bottom edges, but up to the content's own edges at the
    // top and right.
    handleArea_ = {drawingArea_.left - kHandleReach, rect.top, rect.right, drawingArea_.bottom + kHandleReach};
    // A layout follows any change of the style, the colours and scale of one in use among them.
    OutdateAxes();

    // The mapping and the overlay painters follow the areas, so both come after these are set.
    for (YGraph* graph : graphs_)
        graph->UpdateMapping(*this);
    PlaceOverlayPainters();

    // The children are placed after this, from their positions and sizes.
    for (YControl* strip : strips_)
    {
        strip->position.x = drawingArea_.left;
        // Margins wider than the content make the drawing area's width negative; the strip then
        // gets 0.
        strip->size.width = std::max(drawingArea_.GetWidth(), 0);
    }
}

void YGraphEditor::AddStrip(YControl& strip)
{
    const auto lock = LockForWriting();
    // Each strip has a bottom layout of its own, which takes from the space the earlier ones left,
    // so a later strip lands higher. The list lets UpdatePlacement align the strips with the
    // drawing area across.
    AddLayout<YLayoutBottom>().Add(strip);
    strips_.Add(&strip);
}

void YGraphEditor::PlaceOverlayPainters()
{
    for (YGraph* graph : graphs_)
    {
        if (graph->overlayPainter_ == nullptr)
            continue;
        // A free child stands in its parent's client area.
        graph->overlayPainter_->position = handleArea_.GetTopLeft() - clientRect.GetTopLeft();
        // An area turned inside out by the margins would have a negative size, so an empty one is
        // given instead.
        graph->overlayPainter_->size = handleArea_.IsEmpty() ? YSize{} : handleArea_.GetSize();
    }
}

YStdCursor YGraphEditor::GetCursor(YPoint localPoint, const YCursor*& ownCursor) const
{
    const auto lock = LockForReading();
    // A drag under way decides before the graphs and the keys, so its cursor stays even when Alt
    // is released before the button.
    if (scrollDrag_)
        return YStdCursor::Move;
    if (zoomRectangleDrag_)
        return YStdCursor::Cross;
    for (const YGraph* graph : graphs_)
    {
        if (!graph->IsReceivingInput())
            continue;
        // A graph without an answer passes the question on; the first answer wins, in the order in
        // which input is offered too.
        if (const auto cursor = graph->GetCursor(*this, localPoint))
            return *cursor;
    }
    const YModifiers keys = GetMouseKeyState();
    if (HasFlags(keys, YModifiers::Alt) && (zoomX || zoomY))
        return HasFlags(keys, YModifiers::Ctrl) ? YStdCursor::Move : YStdCursor::Cross;
    return YControl::GetCursor(localPoint, ownCursor);
}

void YGraphEditor::GetHelp(YXMLItem& document) const
{
    const auto lock = LockForReading();
    YControl::GetHelp(document);
    DescribeControl(document, "Graph editor", "Graph editor will show and edit one or more graphs.");
    // The help follows the options, so it names the zoomers only where at least one of them shows.
    if (zoomX || zoomY)
        AddHelpItem(document,
                    "<control>Zoomers</control> below and on the right control zoom and position of the view.");
    if (zoomX && zoomY)
    {
        AddHelpItem(document, "<control>Mouse wheel</control> zooms in or out. Alternatively you can zoom in using "
                              "<control>Alt + right button double click</control> and out using <control>Alt + left "
                              "button double click</control>. You can also use keyboard <control>numbers 0 to "
                              "9</control> to quickly set zoom level.");
        AddHelpItem(document, "<control>Drag a rectangle using the left mouse button while holding Alt</control> "
                              "zooms into the selected rectangle if possible.");
        AddHelpItem(document, "<control>Drag using the left mouse button while holding Alt and Ctrl</control> to "
                              "scroll the view. This is not possible when zoomed all the way out.");
    }
    for (const YGraph* graph : graphs_)
        graph->AppendHelp(document);
}

bool YGraphEditor::SaveState(YXMLItem& item) const
{
    const auto lock = LockForWriting();
    bool stored = YControl::SaveState(item);
    // StoreState stands before the || so that it runs for every graph; the other way round, the
    // graphs after the first success would be skipped.
    for (int index = 0; index < graphs_.GetCount(); ++index)
        stored = graphs_[index]->StoreState(item.GetOrAddSubItem(GraphItemName(index))) || stored;
    return stored;
}

void YGraphEditor::LoadState(const YXMLItem& item)
{
    const auto lock = LockForWriting();
    YControl::LoadState(item);
    // Reaches only graphs already added, so the owner adds them before loading. A graph without a
    // sub-item keeps the state it has.
    for (int index = 0; index < graphs_.GetCount(); ++index)
    {
        if (const YXMLItem* graphItem = item.FindSubItem(GraphItemName(index)))
            graphs_[index]->LoadState(*graphItem);
    }
    // Brings the view, the layout and the mapping into line with the zoomers, whatever the loading
    // changed.
    OnZoomerChanged();
}
