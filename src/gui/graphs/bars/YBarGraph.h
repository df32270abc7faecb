#pragma once

#include "core/events/YEvent.h"
#include "gui/graphs/base/YGraph.h"

#include <algorithm>
#include <optional>
#include <span>

/// Painting and mouse handling of a row of bars that fills the editor's whole x range: one bar per value, growing
/// from a base value. Dragging with the left button draws the values; the right button resets bars to the base.
class YBarGraphRow
{
public:
    /// A bar that the mouse sets.
    struct Edit
    {
        int index = 0; ///< may lie outside the bars
        double value = 0.0;
    };

    struct Scale
    {
        double minimum = 0.0;
        double maximum = 1.0;
        double base = 0.0;
    };

    /// Nothing while the bars would be narrower than 2 pixels. Outlines are drawn for an interactive graph.
    static void Paint(const YGraph& graph, const YGraphEditor& editor, YDrawer& drawer, std::span<const float> values,
                      const Scale& scale);

    /// Null when the bars are narrower than 2 pixels or the event sets no bar; an edit of an index outside the bars
    /// still consumes the event.
    static std::optional<Edit> HandleMouse(const YGraphEditor& editor, const YSystemEvent& event, int count,
                                           const Scale& scale, bool& consumed);

    /// The pixel row of the editor's drawing area, unrounded, that a value lies on: where a bar of it ends and where
    /// the mouse sets it. For a graph that draws the values otherwise, such as a curve through them.
    static double GetRowOf(const YGraphEditor& editor, const Scale& scale, double value) noexcept;

    static void Repaint(YGraphEditor& editor);
};

/// Bars over the owner's array of values and its count of valid ones, at most `Capacity`.
template <typename T, int Capacity>
class YBarGraphArrayWithCountBase : public YGraph
{
public:
    T* values = nullptr;  ///< not owned
    int* count = nullptr; ///< not owned
    double minimum = 0.0;
    double maximum = 1.0;
    double base = 0.0; ///< what the bars grow from, and what the right button sets

    /// Posted with the bar's index after the mouse set it.
    YEvent<YOnItemParams<int>> onChange;

protected:
    int GetBarCount() const noexcept
    {
        return values != nullptr && count != nullptr ? std::clamp(*count, 0, Capacity) : 0;
    }

    void StoreBar(int index, double value) { values[index] = static_cast<T>(value); }
};

/// A bar graph over a data base such as YBarGraphArrayWithCountBase: the base provides the values, their count,
/// minimum, maximum, base value, `onChange` and StoreBar(), which may tell others of the change.
template <typename Base>
class YBarGraph final : public Base
{
public:
    void Paint(YGraphEditor& editor, YDrawer& drawer) override
    {
        const int bars = this->GetBarCount();
        if (bars < 1)
            return;
        YBarGraphRow::Paint(*this, editor, drawer, std::span<const float>(this->values, bars), GetScale());
    }

    bool HandleMouse(YGraphEditor& editor, const YSystemEvent& event) override
    {
        const int bars = this->GetBarCount();
        bool consumed = false;
        const auto edit = YBarGraphRow::HandleMouse(editor, event, bars, GetScale(), consumed);
        if (edit && edit->index >= 0 && edit->index < bars)
        {
            this->StoreBar(edit->index, edit->value);
            this->onChange.Post({{this}, edit->index});
            YBarGraphRow::Repaint(editor);
        }
        return consumed;
    }

private:
    YBarGraphRow::Scale GetScale() const noexcept { return {this->minimum, this->maximum, this->base}; }
};
