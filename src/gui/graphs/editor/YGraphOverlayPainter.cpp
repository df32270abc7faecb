/*
 * Sets up a control that stays out of the way of input and paints a single graph through a drawer
 * shifted into the editor's coordinates.
 */
#include "gui/graphs/editor/YGraphOverlayPainter.h"

#include "gui/graphics/drawers/YDrawer.h"
#include "gui/graphs/editor/YGraphEditor.h"

YGraph::YOverlayPainter::YOverlayPainter(YGraphEditor* editor, YString painterName, YGraph& graph)
    : YControl(editor, std::move(painterName)), graph_(graph), editor_(*editor)
{
    const auto lock = LockForWriting();
    controlType = YControlType::NoBackground;
    takesMouseEvents = false;
    passive = true;
    tabStop = false;
    enableSaveState = false;
    documented = false;
    listedInInformation = false;
    // Over the editor's area, F1 asks for the editor's help.
    useParentHelp = true;
    Invalidate();
}

void YGraph::YOverlayPainter::PaintContent(YDrawer& drawer)
{
    const YRect& handleArea = editor_.GetHandleArea();
    if (handleArea.IsEmpty())
        return;
    // Shifted back by the area's corner: with the area at (30, 5), what the graph draws at (30, 5)
    // lands at this control's (0, 0).
    YDrawer editorCoordinates(drawer, -handleArea.GetTopLeft(), handleArea.GetSize());
    graph_.Paint(editor_, editorCoordinates);
}
