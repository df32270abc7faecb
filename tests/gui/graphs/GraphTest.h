#pragma once

#include "gui/graphics/drawers/YDrawer.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "gui/window/input/YSystemEvent.h"
#include "support/gui/controls/ControlTest.h"

/// Counts the firings of an event.
struct ChangeCounter : YEventTarget
{
    template <typename Event>
    explicit ChangeCounter(Event& event)
    {
        event.Connect(this, [this] { ++count; });
    }

    int count = 0;
};

/// A graph that records what its editor asks of it, and fills the drawing area when it paints.
struct ProbeGraph : YGraph
{
    void Paint(YGraphEditor& editor, YDrawer& drawer) override
    {
        ++paints;
        order.push_back(this);
        if (color.alpha != 0)
            drawer.FillRectangle(editor.GetDrawingArea(), color);
        if (!hint.IsEmpty())
            editor.SetHint(hint);
    }

    bool HandleMouse(YGraphEditor& /*editor*/, const YSystemEvent& event) override
    {
        events.push_back(event.kind);
        return takesEvents;
    }

    std::optional<YStdCursor> GetCursor(const YGraphEditor& /*editor*/, YPoint /*point*/) const override
    {
        return cursor;
    }

    void UpdateMapping(const YGraphEditor& /*editor*/) override { ++mappings; }
    YGraphRange GetRange() const override { return range; }

    bool StoreState(YXMLItem& item) const override
    {
        item.SetAttribute("name", stateName);
        return !stateName.IsEmpty();
    }

    void LoadState(const YXMLItem& item) override { loaded = item.GetAttribute("name"); }

    YColor color;
    YString hint;
    bool takesEvents = false;
    std::optional<YStdCursor> cursor;
    YGraphRange range;
    YString stateName;
    YString loaded;

    int paints = 0;
    int mappings = 0;
    std::vector<YEventKind> events;
    inline static std::vector<const YGraph*> order;
};

/// A graph editor of 400 x 200 at (10, 10) in the fixed style, whose drawing area is therefore
/// {43, 7, 384, 176}: the style's border of 2, the margins for labels, the zoomers' strips of 20 right and below.
class GraphEditorTest : public ControlTest
{
protected:
    GraphEditorTest() : editor(Place<YGraphEditor>({10, 10, 409, 209}, "Graph")) { ProbeGraph::order.clear(); }

    /// A point of the drawing area at fractions of its width and height, y counted upwards.
    YPoint At(double x, double y) const
    {
        const YRect& area = editor.GetDrawingArea();
        return {area.left + static_cast<int>((area.right - area.left) * x),
                area.bottom - static_cast<int>((area.bottom - area.top) * y)};
    }

    /// Paints without any grid, so that what a graph draws stands alone on the background.
    void ShowWithoutGrid()
    {
        editor.xGridSubdivisions = editor.yGridSubdivisions = 0;
        editor.axes = false;
        Show();
    }

    /// The columns of the drawing area whose pixel in that row is not the editor's background.
    std::vector<int> MarkedColumns(int row)
    {
        std::vector<int> columns;
        const YRect& area = editor.GetDrawingArea();
        for (int x = area.left; x <= area.right; ++x)
        {
            if (PixelAt(editor, {x, row}) != FixedStyle::BackgroundOf(YControlType::Control))
                columns.push_back(x);
        }
        return columns;
    }

    /// The rows of the drawing area whose pixel in that column is not the background.
    std::vector<int> MarkedRows(int column)
    {
        std::vector<int> rows;
        const YRect& area = editor.GetDrawingArea();
        for (int y = area.top; y <= area.bottom; ++y)
        {
            if (PixelAt(editor, {column, y}) != FixedStyle::BackgroundOf(YControlType::Control))
                rows.push_back(y);
        }
        return rows;
    }

    YGraphEditor& editor;
};
