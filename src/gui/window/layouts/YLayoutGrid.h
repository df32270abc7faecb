#pragma once

#include "gui/window/layouts/YLayout.h"

#include <array>
#include <memory>
#include <vector>

struct YGridCell;
class YGridTracks;
class YLayoutGrid;

/// Columns of several grids that are to be equally wide, each as wide as the widest of them needs: the label columns
/// of panels that stand one below the other line up so. The grids keep it, and leave it as they go.
class YGridColumnShare
{
public:
    /// What the widest of the columns needs, measured with the computer or, without one, as placed.
    int GetWidth(YLayout::SizeComputer computer) const;

private:
    friend class YLayoutGrid;

    struct Column
    {
        const YLayoutGrid* grid;
        int column;
    };
    std::vector<Column> columns_;
};

/// A table, docked at the top of the area. Controls enter it in reading order through AddLoaded():
///
///     auto& grid = panel.AddLayout<YLayoutGrid>(2);
///     grid.AddLoaded(label);
///     grid.AddLoaded(knob);
///     grid.AddSpanning(graph, 2);
///
/// A column is as wide as its controls need, unless one of them has a layout ratio: such columns share what is left.
/// Add() puts a control into no cell, so the grid does not place it.
class YLayoutGrid final : public YLayout
{
public:
    static constexpr int kMaxColumns = 32;

    explicit YLayoutGrid(YControl& owner, int columns = 1, int rows = 0);
    ~YLayoutGrid() override;

    /// Puts the control into the next cell.
    void AddLoaded(YControl& control) override;

    /// AddLoaded(), then SetColumnSpan().
    void AddSpanning(YControl& control, int columnSpan);

    /// A row that this leaves empty goes too.
    void Remove(YControl& control) override;

    /// Appends a row and goes on in its first cell.
    void AddRow();
    void SkipCell() { TakeNextCell(); }
    void SkipCells(int count);

    /// With `skip`, the next control comes after the cells that the latest one now covers.
    void SetColumnSpan(YControl& control, int span, bool skip = true);
    void SetRowSpan(YControl& control, int span);

    int GetRowCount() const noexcept { return static_cast<int>(rows_.size()); }
    int GetColumnCount() const noexcept { return columnCount_; }

    /// The controls of rows that are dropped stay in the layout, without a cell.
    void SetRowCount(int count);

    /// Limited to 1..kMaxColumns. The controls of columns that are dropped leave the layout.
    void SetColumnCount(int count);

    /// Makes the column as wide as the widest of those that share `share`, in this grid and others:
    ///
    ///     const auto labels = std::make_shared<YGridColumnShare>();
    ///     for (YLayoutGrid* grid : {&frequencyGrid, &syncGrid})
    ///         grid->ShareColumn(0, labels);
    ///
    /// A grid takes part in one share at most; a later call replaces the earlier one.
    void ShareColumn(int column, const std::shared_ptr<YGridColumnShare>& share);

    /// Null for an empty cell. Throws YException outside the grid.
    YControl* GetCell(int row, int column) const;

    /// Reads "columns", "rows", "verticalfill" and "columnspancount".
    void LoadAttributes(const YXMLItem& element) override;

    /// Reads "hspan" and "vspan".
    void LoadChildAttributes(YControl& control, const YXMLItem& element) override;

    YRect Place(const YRect& area) override;
    void Measure(YLayoutExtent& extent, SizeComputer computer) override;
    YStretch GetStretchDirections() const override;

    /// Whether rows with a layout ratio share the spare height.
    bool verticalFill = false;

    /// For a grid that repeats a pattern of this many columns side by side; 0 for none. Where some of the
    /// corresponding columns stretch and others do not, none of them does.
    int columnSpanCount = 0;

private:
    friend class YGridColumnShare;
    using Row = std::array<YControl*, kMaxColumns>;

    YControl*& TakeNextCell();

    /// The tracks with the rows and columns sized as the controls ask, before any width is shared out; as placed
    /// without a computer.
    YGridTracks SizeOwnTracks(SizeComputer computer) const;
    void WidenSharedColumn(YGridTracks& tracks, SizeComputer computer) const;
    void LeaveColumnShare();

    /// The occupied cells, in reading order.
    std::vector<YGridCell> ListCells() const;

    std::vector<Row> rows_;
    int columnCount_;

    // The cell of the next control, which is empty. Its row may be the one after the last.
    int fillRow_ = 0;
    int fillColumn_ = 0;

    std::shared_ptr<YGridColumnShare> columnShare_;
    int sharedColumn_ = 0;
};
