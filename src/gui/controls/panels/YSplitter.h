#pragma once

#include "gui/controls/panels/YSplitAxis.h"
#include "gui/window/control/YPanel.h"

/// A panel whose children sit in a grid, with bars between the columns and between the rows that the user can drag.
///
///     splitter.SetGridSize({2, 1});
///     splitter.SetCell({0, 0}, &tree);
///     splitter.SetCell({1, 0}, &list);
///
/// Resizing keeps the proportions.
class YSplitter : public YPanel
{
public:
    YSplitter(YControl* parent, YString splitterName, bool framed = false);

    /// Columns by rows. The cells that remain keep their controls and their sizes.
    void SetGridSize(YSize grid);

    /// Puts a child into the cell {column, row}; null empties it. The child's layout ratios become the weights of that
    /// column and row, and its minimal size, as it is now, that of the cell. Throws YException outside the grid.
    void SetCell(YPoint cell, YControl* control);

    /// Reads "background", "columns" and "rows", and fills the cells with the children, row by row.
    void LoadAttributes(const YXMLItem& element) override;
    YSize GetContentSize() const override;
    YStretch GetStretchDirections() const override;
    void UpdatePlacement() override;
    void PaintContent(YDrawer& drawer) override;
    bool HandleEvent(const YSystemEvent& event) override;
    YStdCursor GetCursor(YPoint localPoint, const YCursor*& ownCursor) const override;
    void GetHelp(YXMLItem& document) const override;
    bool IsFocusable() const override { return true; }
    /// Keeps the sizes as "row0", "row1", ... and "columns0", "columns1", ...
    bool SaveState(YXMLItem& item) const override;
    void LoadState(const YXMLItem& item) override;

private:
    struct Cell
    {
        YControlPointer control;
        YSize minimalSize;
    };

    /// The width of a bar between columns, and the height of one between rows.
    YSize GetBarSize() const;
    void ComputeMinimalSizes();
    bool IsDragging() const noexcept { return columns_.GetDraggedBar() || rows_.GetDraggedBar(); }
    void EndDrag();

    YArray<YArray<Cell>> cells_; ///< by row, then by column
    YSplitAxis columns_;
    YSplitAxis rows_;
};
