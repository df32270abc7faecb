/*
 * Keeps controls in a table and works out the track sizes anew for every measuring and placing.
 * AddLoaded() and the skipping methods fill cells through one cursor, fillRow_ and fillColumn_,
 * which has to stay valid when rows or columns are dropped. ListCells() turns the table into a
 * list of occupied cells, from which YGridTracks sizes rows and columns. A YGridColumnShare asks
 * each of its grids for the column's own width, and each grid then widens its column to the
 * largest.
 */
#include "gui/window/layouts/YLayoutGrid.h"

#include "data/xml/YXMLItem.h"
#include "gui/window/control/YControl.h"
#include "gui/window/layouts/Axes.h"
#include "gui/window/layouts/YGridTracks.h"

#include <algorithm>
#include <bit>

using namespace axes;

namespace
{
/// A control's layout data.
struct Spans
{
    std::uint16_t columns = 1;
    std::uint16_t rows = 1;
};

// The two 16-bit counts fill the 32 bits of layoutData exactly, as std::bit_cast requires. The
// side layouts keep extra space in the same field, so its meaning depends on the layout that holds
// the control.
Spans GetSpans(const YControl& control)
{
    return std::bit_cast<Spans>(control.layoutData);
}

void SetSpans(YControl& control, Spans spans)
{
    control.layoutData = std::bit_cast<std::int32_t>(spans);
}

/// In placing, even a plastic control gives its row the height that it has at present.
YSize OwnSizeComputer(const YControl& child)
{
    const YSize size = child.GetCurrentSize();
    return {size.width + 2 * child.layoutBorder.width, size.height + 2 * child.layoutBorder.height};
}
} // namespace

YLayoutGrid::YLayoutGrid(YControl& owner, int columns, int rows)
    : YLayout(owner), columnCount_(std::clamp(columns, 1, kMaxColumns))
{
    SetRowCount(rows);
}

YLayoutGrid::~YLayoutGrid()
{
    // The share holds plain pointers to its grids, so the entry must go before this grid does.
    LeaveColumnShare();
}

void YLayoutGrid::ShareColumn(int column, const std::shared_ptr<YGridColumnShare>& share)
{
    // Leaving first keeps each grid to one entry. A null share only ends the old membership.
    LeaveColumnShare();
    columnShare_ = share;
    sharedColumn_ = column;
    if (share != nullptr)
        share->columns_.push_back({.grid = this, .column = column});
}

void YLayoutGrid::LeaveColumnShare()
{
    if (columnShare_ != nullptr)
        std::erase_if(columnShare_->columns_,
                      [this](const YGridColumnShare::Column& entry) { return entry.grid == this; });
    columnShare_.reset();
}

// The tracks from SizeOwnTracks() are not widened yet; widening them would call back here without
// end. Own widths of 40 and 65 give 65 to both grids.
int YGridColumnShare::GetWidth(YLayout::SizeComputer computer) const
{
    int widest = 0;
    for (const Column& entry : columns_)
        widest = std::max(widest,
                          entry.grid->SizeOwnTracks(computer).GetColumnWidth(static_cast<std::size_t>(entry.column)));
    return widest;
}

YControl*& YLayoutGrid::TakeNextCell()
{
    // The cursor may stand one row past the end, and that row is made only when a cell is wanted:
    // with one row of two columns, taking cell (0, 1) leaves the cursor at (1, 0) and adds
    // nothing.
    if (fillRow_ == GetRowCount())
        AddRow();

    YControl*& cell = rows_[static_cast<std::size_t>(fillRow_)][static_cast<std::size_t>(fillColumn_)];
    if (++fillColumn_ == columnCount_)
    {
        fillColumn_ = 0;
        ++fillRow_;
    }
    return cell;
}

void YLayoutGrid::AddLoaded(YControl& control)
{
    Add(control);
    SetSpans(control, {});
    TakeNextCell() = &control;
}

void YLayoutGrid::AddSpanning(YControl& control, int columnSpan)
{
    AddLoaded(control);
    SetColumnSpan(control, columnSpan);
}

void YLayoutGrid::Remove(YControl& control)
{
    YLayout::Remove(control);

    const auto row =
        std::ranges::find_if(rows_, [&](const Row& cells) { return std::ranges::count(cells, &control) > 0; });
    if (row == rows_.end())
        return;

    std::ranges::replace(*row, &control, nullptr);
    if (*row != Row{})
        return;

    const std::ptrdiff_t index = row - rows_.begin();
    rows_.erase(row);
    // Rows below the erased one move up, and the cursor with them: erasing row 1 takes fillRow_
    // from 3 to 2. If the cursor's own row went, filling restarts in the first column.
    if (index < fillRow_)
        --fillRow_;
    else
        fillColumn_ = 0;
}

void YLayoutGrid::AddRow()
{
    fillRow_ = GetRowCount();
    fillColumn_ = 0;
    rows_.emplace_back();
}

void YLayoutGrid::SkipCells(int count)
{
    for (int i = 0; i < count; ++i)
        SkipCell();
}

void YLayoutGrid::SetColumnSpan(YControl& control, int span, bool skip)
{
    SetSpans(control, {static_cast<std::uint16_t>(span), GetSpans(control).rows});
    // Skipping starts at the cursor, not at the control, so it fits only the control added last.
    // In three columns, a first control with span 2 moves the cursor from column 1 to 2.
    if (skip)
        SkipCells(span - 1);
}

void YLayoutGrid::SetRowSpan(YControl& control, int span)
{
    SetSpans(control, {GetSpans(control).columns, static_cast<std::uint16_t>(span)});
}

void YLayoutGrid::SetRowCount(int count)
{
    rows_.resize(static_cast<std::size_t>(std::max(count, 0)));
    // A cursor in a dropped row goes to the start of the row after the last, where TakeNextCell()
    // expects it.
    if (fillRow_ >= GetRowCount())
    {
        fillRow_ = GetRowCount();
        fillColumn_ = 0;
    }
}

void YLayoutGrid::SetColumnCount(int count)
{
    count = std::clamp(count, 1, kMaxColumns);
    // ListCells() gives a copy, so Remove() may erase rows meanwhile. It reads only up to
    // columnCount_, so this has to run before the count shrinks.
    for (const YGridCell& cell : ListCells())
    {
        if (std::cmp_greater_equal(cell.column, count))
            Remove(*cell.control);
    }

    columnCount_ = count;
    if (fillColumn_ >= count)
    {
        fillColumn_ = 0;
        ++fillRow_;
    }
}

YControl* YLayoutGrid::GetCell(int row, int column) const
{
    CheckIndex(row, GetRowCount());
    CheckIndex(column, columnCount_);
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void YLayoutGrid::LoadAttributes(const YXMLItem& element)
{
    YLayout::LoadAttributes(element);
    SetColumnCount(element.GetAttributeInt("columns", columnCount_));
    SetRowCount(element.GetAttributeInt("rows", GetRowCount()));
    verticalFill = element.GetAttributeInt("verticalfill", verticalFill) != 0;
    element.ReadAttribute("columnspancount", columnSpanCount);
}

void YLayoutGrid::LoadChildAttributes(YControl& control, const YXMLItem& element)
{
    if (std::uint16_t span = 0; element.ReadAttribute("hspan", span))
        SetColumnSpan(control, span);
    if (std::uint16_t span = 0; element.ReadAttribute("vspan", span))
        SetRowSpan(control, span);
}

std::vector<YGridCell> YLayoutGrid::ListCells() const
{
    const auto columnCount = static_cast<std::size_t>(columnCount_);
    std::vector<YGridCell> cells;
    for (std::size_t row = 0; row < rows_.size(); ++row)
    {
        for (std::size_t column = 0; column < columnCount; ++column)
        {
            YControl* control = rows_[row][column];
            if (!control)
                continue;

            const Spans spans = GetSpans(*control);
            // Spans are cut off at the grid's edge: a span of 5 from column 2 of 4 becomes 2.
            // Hidden controls are listed too, with the last flag false.
            cells.push_back({control, row, column, std::min<std::size_t>(spans.rows, rows_.size() - row),
                             std::min<std::size_t>(spans.columns, columnCount - column),
                             control->visible && spans.rows <= 1});
        }
    }
    return cells;
}

YGridTracks YLayoutGrid::SizeOwnTracks(SizeComputer computer) const
{
    YGridTracks tracks(ListCells(), GetRowCount(), columnCount_, GetSpacing());
    tracks.SizeRows(computer != nullptr ? computer : OwnSizeComputer);
    if (computer != nullptr)
        tracks.SizeColumnsForMeasuring(computer);
    else
        tracks.SizeColumnsForPlacing();
    return tracks;
}

void YLayoutGrid::WidenSharedColumn(YGridTracks& tracks, SizeComputer computer) const
{
    if (columnShare_ != nullptr)
        tracks.WidenColumn(static_cast<std::size_t>(sharedColumn_), columnShare_->GetWidth(computer));
}

YRect YLayoutGrid::Place(const YRect& area)
{
    YGridTracks tracks(ListCells(), GetRowCount(), columnCount_, GetSpacing());
    tracks.SizeRows(OwnSizeComputer);
    if (verticalFill)
        tracks.ShareHeight(area.GetHeight());
    // The columns' own widths come first, then the shared width, and only then is the spare width
    // given out. Plastic rows follow, as the height of a plastic control depends on its width.
    tracks.SizeColumnsForPlacing();
    WidenSharedColumn(tracks, nullptr);
    tracks.EqualizeColumnGroups(columnSpanCount);
    tracks.DropUnreachedColumns();
    tracks.ShareWidth(area.GetWidth());
    tracks.MakeRoomForSpanningControls(area.GetWidth());
    tracks.SizePlasticRows();
    return {area.left, tracks.PlaceControls(area.GetTopLeft()), area.right, area.bottom};
}

void YLayoutGrid::Measure(YLayoutExtent& extent, SizeComputer computer)
{
    YGridTracks tracks(ListCells(), GetRowCount(), columnCount_, GetSpacing());
    tracks.SizeRows(computer);
    if (!tracks.SizeColumnsForMeasuring(computer))
        return;
    WidenSharedColumn(tracks, computer);
    tracks.ProportionColumns();
    tracks.SizePlasticRows();
    tracks.EqualizeColumnGroups(columnSpanCount);
    tracks.DropUnreachedColumns();

    // The trail is what Dock() returns, held between 0 and the spacing.
    extent.trailTop = std::max(0, std::min(Dock(extent, YDirection::Down, tracks.GetTotalHeight()), GetSpacing()));
    extent.trailLeft = extent.trailRight = 0;
    RequireFree(extent, YDirection::Across, tracks.GetTotalWidth());
}

YStretch YLayoutGrid::GetStretchDirections() const
{
    YStretch directions = YStretch::None;
    for (const YGridCell& cell : ListCells())
    {
        if (cell.control->visible)
            directions = directions | GetUsableStretch(*cell.control);
    }
    // Without verticalFill, rows get no spare height, so downward stretch is not reported.
    return Only(verticalFill ? YStretch::Both : YStretch::Across, directions);
}
