#pragma once

#include "gui/graphs/base/YGraph.h"
#include "gui/window/control/YControl.h"
#include "gui/window/painting/YControlInvalidator.h"

/// Paints one graph above everything that its editor paints, and repaints it alone: YGraphEditor::AddGraph() makes
/// one for a graph with the `overlay` flag. It covers the editor's handle area, draws nothing of its own and takes no
/// mouse events, so the editor gets them and answers for the cursor and for help.
class YGraph::YOverlayPainter final : public YControl
{
public:
    YOverlayPainter(YGraphEditor* editor, YString painterName, YGraph& graph);

    /// From any thread; neither waits nor allocates.
    void InvalidateAll() noexcept { invalidator_.InvalidateAll(); }

    const YGraph& GetGraph() const noexcept { return graph_; }

    /// The graph, in the editor's coordinates.
    void PaintContent(YDrawer& drawer) override;

private:
    YGraph& graph_;
    YGraphEditor& editor_;
    YControlInvalidator invalidator_{this};
};
