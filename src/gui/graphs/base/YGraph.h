#pragma once

#include "core/object/YObject.h"
#include "gui/graphics/colors/YColor.h"
#include "gui/graphics/geometry/YPoint.h"
#include "values/enums/StandardResources.h"

#include <optional>

class YDrawer;
class YGraphEditor;
class YXMLItem;
struct YSystemEvent;

/// The value ranges of a graph: what its data spans on either axis.
struct YGraphRange
{
    double xMinimum = 0.0;
    double xMaximum = 1.0;
    double yMinimum = 0.0;
    double yMaximum = 1.0;

    friend constexpr bool operator==(const YGraphRange&, const YGraphRange&) = default;
};

/// One curve, set of bars or area that a YGraphEditor shows. A graph is no control: the editor hands it its drawer,
/// its mouse events and its questions, and the graph answers in the editor's coordinates.
///
///     YLineGraphVertical cutoff;
///     cutoff.value = &frequency;
///     editor.AddGraph(cutoff, true);
///
/// Whoever makes a graph owns it and keeps it alive as long as the editor it was added to; the editor only points to
/// it. A change to a graph's data does not repaint: its owner invalidates the editor. GUI thread only.
class YGraph : public YObject
{
public:
    class YOverlayPainter;

    YGraph() = default;
    YGraph(const YGraph&) = delete;
    YGraph& operator=(const YGraph&) = delete;

    /// The own colour if it has one, else the style's colour of the index; its alpha scaled by the opacity and never
    /// quite 0, so that fainter colours derived from it keep some trace.
    virtual YColor GetColor(const YDrawer& drawer) const;

    /// The editor takes its ranges from the first graph that is added with its take-ranges argument set.
    virtual YGraphRange GetRange() const { return {}; }

    /// Paints into the editor's drawing area; the drawer has the editor's local coordinates.
    virtual void Paint(YGraphEditor& /*editor*/, YDrawer& /*drawer*/) {}

    /// The event's position is in window coordinates (YControl::ToLocal() of the editor makes it local).
    /// Returns whether the graph used it.
    virtual bool HandleMouse(YGraphEditor& /*editor*/, const YSystemEvent& /*event*/) { return false; }

    /// The cursor the graph wants at a point local to the editor, if it has a wish.
    virtual std::optional<YStdCursor> GetCursor(const YGraphEditor& /*editor*/, YPoint /*point*/) const { return {}; }

    /// Appends the graph's lines to the editor's help, each a "controlitem".
    virtual void AppendHelp(YXMLItem& /*help*/) const {}

    /// Recomputes what the graph caches from the editor's drawing area and visible window.
    virtual void UpdateMapping(const YGraphEditor& /*editor*/) {}

    /// Returns whether anything was stored.
    virtual bool StoreState(YXMLItem& /*item*/) const { return false; }
    virtual void LoadState(const YXMLItem& /*item*/) {}

    /// Offered mouse events and cursor questions.
    bool IsReceivingInput() const noexcept { return interactive && visible; }

    YOverlayPainter* GetOverlayPainter() const noexcept { return overlayPainter_; }

    bool interactive = true; ///< takes the mouse while visible; bar graphs also outline their bars
    bool visible = true;
    bool overlay = false;    ///< when added, it gets a painter of its own and is painted above the editor
    bool foreground = false; ///< painted after every graph without the flag

    YStdColor colorIndex = YStdColor::Shape;
    YColor ownColor; ///< used unless its alpha is 0
    float opacity = 1.0f;

private:
    friend class YGraphEditor;

    YOverlayPainter* overlayPainter_ = nullptr; ///< a child of the editor, which owns it
};
