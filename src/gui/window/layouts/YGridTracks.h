#pragma once

#include "gui/window/layouts/YLayout.h"

#include <span>
#include <vector>

/// An occupied cell of a grid. Its spans end at the edges of the grid.
struct YGridCell
{
    YControl* control;
    std::size_t row;
    std::size_t column;
    std::size_t rowSpan;
    std::size_t columnSpan;
    bool sizesRow; ///< the control is visible and asks for no more than one row
};

/// The heights of a grid's rows and the widths of its columns, worked out step by step for one pass.
class YGridTracks
{
public:
    YGridTracks(std::vector<YGridCell> cells, int rowCount, int columnCount, int spacing);

    // For both passes

    /// Comes first.
    void SizeRows(YLayout::SizeComputer computer);
    void SizePlasticRows();
    void EqualizeColumnGroups(int period);

    /// Drops the columns after the last one that a cell reaches, as long as they neither need width nor share it, so
    /// that a row which leaves them empty takes no spacing for them either. Comes after the columns are sized.
    void DropUnreachedColumns();

    int GetColumnWidth(std::size_t column) const;
    /// Makes a column at least that wide, as one that it shares with other grids needs.
    void WidenColumn(std::size_t column, int width);

    // For measuring

    /// False when no control counts.
    bool SizeColumnsForMeasuring(YLayout::SizeComputer computer);

    /// Widens the columns with a ratio until they stand in its proportions.
    void ProportionColumns();
    int GetTotalWidth() const;

    /// With the spacing after the last row.
    int GetTotalHeight() const;

    // For placing

    void ShareHeight(int height);
    void SizeColumnsForPlacing();
    void ShareWidth(int width);

    /// Shares by ratio know nothing of the controls that span columns. If they cut one off although the width would do
    /// for all, each column gets what it needs, and only the rest is shared.
    void MakeRoomForSpanningControls(int width);

    /// Returns the top of what is left.
    int PlaceControls(YPoint topLeft) const;

private:
    struct Track
    {
        int length = 0;
        int ratio = 0;
        bool allPlastic = true; ///< for a row: its height follows from the column widths, to which it adds nothing
    };

    /// With the spacing between them.
    int GetLength(std::span<const Track> tracks) const;
    static int GetRatioSum(std::span<const Track> tracks);

    int GetWidthForPlacing(const YGridCell& cell) const;
    void WidenSpannedColumns(const YGridCell& cell, int needed);
    std::vector<YGridCell> GetSpanningCellsByColumn() const;

    std::vector<YGridCell> cells_;
    std::vector<Track> rows_;
    std::vector<Track> columns_;
    int spacing_;
};
