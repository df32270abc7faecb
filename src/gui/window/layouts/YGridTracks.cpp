/*
 * Works out a grid's row heights and column widths in steps, each building on the lengths and
 * ratios that earlier ones left in the shared tracks. Rows come first, because the columns pass
 * over cells in all-plastic rows, and those rows get their height only once the widths are known.
 * To measure, columns take what their controls need and are then brought into proportion. To
 * place, the given height and width are shared out by ratio before the controls go into their
 * cells.
 */
#include "gui/window/layouts/YGridTracks.h"

#include "gui/window/control/YControl.h"
#include "gui/window/layouts/Axes.h"

#include <algorithm>

using axes::Scale;

namespace
{
/// For a column that has to stretch although no control gives it a ratio.
constexpr int kFillerRatio = 100;

void Raise(int& value, int atLeast)
{
    value = std::max(value, atLeast);
}
} // namespace

YGridTracks::YGridTracks(std::vector<YGridCell> cells, int rowCount, int columnCount, int spacing)
    : cells_(std::move(cells)),
      rows_(static_cast<std::size_t>(rowCount)),
      columns_(static_cast<std::size_t>(columnCount)),
      spacing_(spacing)
{
}

void YGridTracks::DropUnreachedColumns()
{
    std::size_t reached = 0;
    for (const YGridCell& cell : cells_)
        reached = std::max(reached, cell.column + cell.columnSpan);
    // Only columns at the end go, so the column indices held by the cells stay valid.
    while (columns_.size() > reached && columns_.back().length == 0 && columns_.back().ratio == 0)
        columns_.pop_back();
}

// A column past the end, such as one that was dropped, counts as 0 wide.
int YGridTracks::GetColumnWidth(std::size_t column) const
{
    return column < columns_.size() ? columns_[column].length : 0;
}

void YGridTracks::WidenColumn(std::size_t column, int width)
{
    if (column < columns_.size())
        Raise(columns_[column].length, width);
}

int YGridTracks::GetLength(std::span<const Track> tracks) const
{
    // The loop adds one spacing per track, which is one too many: lengths 10 and 20 with spacing 5
    // give 35. No tracks at all give -5, which PlaceControls() relies on.
    int length = -spacing_;
    for (const Track& track : tracks)
        length += track.length + spacing_;
    return length;
}

int YGridTracks::GetRatioSum(std::span<const Track> tracks)
{
    int sum = 0;
    for (const Track& track : tracks)
        sum += track.ratio;
    return sum;
}

void YGridTracks::SizeRows(YLayout::SizeComputer computer)
{
    for (const YGridCell& cell : cells_)
    {
        // A row in which no cell gets past this check keeps `allPlastic` and a height of 0, so the
        // column steps pass over its cells.
        if (!cell.sizesRow)
            continue;

        Track& row = rows_[cell.row];
        row.allPlastic = row.allPlastic && cell.control->plastic;
        Raise(row.length, computer(*cell.control).height);
        Raise(row.ratio, cell.control->layoutRatio.y);
    }
}

void YGridTracks::SizePlasticRows()
{
    for (Track& row : rows_)
    {
        // The height from SizeRows() is discarded, since a plastic control's height follows from
        // its column's width. The columns must therefore be sized before this runs.
        if (row.allPlastic)
            row.length = 0;
    }
    for (const YGridCell& cell : cells_)
    {
        if (cell.sizesRow && rows_[cell.row].allPlastic)
            Raise(rows_[cell.row].length,
                  cell.control->GetPlasticLength(YDirection::Across, columns_[cell.column].length));
    }
}

void YGridTracks::EqualizeColumnGroups(int period)
{
    // With a period as large as the number of columns, each group would be a single column, so
    // there is nothing to equalize.
    if (period < 1 || period >= std::ssize(columns_))
        return;

    const auto step = static_cast<std::size_t>(period);
    // With 6 columns and a period of 2, the groups are columns 0, 2, 4 and 1, 3, 5.
    for (std::size_t first = 0; first < step; ++first)
    {
        int widest = 0;
        bool hasFixedColumn = false;
        for (std::size_t i = first; i < columns_.size(); i += step)
        {
            Raise(widest, columns_[i].length);
            hasFixedColumn = hasFixedColumn || columns_[i].ratio == 0;
        }
        // One fixed column in a group is enough to fix those with a ratio at the widest length.
        // Assigning the whole track also clears the ratio, so that they take no share of spare
        // width later.
        for (std::size_t i = first; i < columns_.size() && hasFixedColumn; i += step)
        {
            if (columns_[i].ratio > 0)
                columns_[i] = {.length = widest};
        }
    }
}

std::vector<YGridCell> YGridTracks::GetSpanningCellsByColumn() const
{
    std::vector<YGridCell> spanning;
    std::ranges::copy_if(cells_, std::back_inserter(spanning),
                         [](const YGridCell& cell) { return cell.columnSpan > 1; });
    // Widening builds on the widths that earlier cells have left, so the cells are taken from left
    // to right, and from the top within a column.
    std::ranges::sort(spanning, {}, [](const YGridCell& cell) { return std::pair(cell.column, cell.row); });
    return spanning;
}

void YGridTracks::WidenSpannedColumns(const YGridCell& cell, int needed)
{
    // The span has to end within the columns, as subspan() does not check it.
    const std::span<Track> spanned = std::span(columns_).subspan(cell.column, cell.columnSpan);

    // Only the columns up to the first one with a ratio count as room that is there already.
    int missing = needed;
    for (const Track& column : spanned)
    {
        missing -= column.length;
        if (column.ratio != 0)
            break;
    }
    if (missing <= 0)
        return;

    const int ratioSum = GetRatioSum(spanned);
    if (ratioSum == 0)
    {
        // Without ratios the columns grow evenly and the first takes the remainder: 10 missing
        // over 3 columns adds 4, 3 and 3.
        const auto count = static_cast<int>(spanned.size());
        for (Track& column : spanned)
            column.length += missing / count;
        spanned.front().length += missing % count;
        return;
    }

    // Fixed columns keep their width, and the others are raised to their share of the rest. If 100
    // is needed over a fixed 30 and two columns of ratio 1, both rise to at least 35.
    for (const Track& column : spanned)
        needed -= column.ratio == 0 ? column.length : 0;
    for (Track& column : spanned)
        Raise(column.length, Scale(needed, column.ratio, ratioSum));
}

bool YGridTracks::SizeColumnsForMeasuring(YLayout::SizeComputer computer)
{
    const auto counts = [this](const YGridCell& cell) { return cell.control->visible && !rows_[cell.row].allPlastic; };
    for (const YGridCell& cell : cells_)
    {
        if (!counts(cell) || cell.columnSpan > 1)
            continue;

        Track& column = columns_[cell.column];
        // A plastic control's width follows from the row's height, so SizeRows() must have run. It
        // gives the column no ratio.
        if (cell.control->plastic)
            Raise(column.length, cell.control->GetPlasticLength(YDirection::Down, rows_[cell.row].length));
        else
        {
            Raise(column.length, computer(*cell.control).width);
            Raise(column.ratio, cell.control->layoutRatio.x);
        }
    }

    // Spanning cells wait until the single ones have set lengths and ratios, for they add only
    // what is still missing.
    for (const YGridCell& cell : GetSpanningCellsByColumn())
    {
        if (counts(cell))
            WidenSpannedColumns(cell, computer(*cell.control).width);
    }
    return std::ranges::any_of(cells_, counts);
}

void YGridTracks::ProportionColumns()
{
    const int ratioSum = GetRatioSum(columns_);
    // Finds the smallest total at which no column falls short of its length. Lengths 30 and 10
    // with equal ratios need 60, so both become 30. Scale() yields 0 for a column without a ratio,
    // which thus has no say.
    int total = 0;
    for (const Track& column : columns_)
        Raise(total, Scale(column.length, ratioSum, column.ratio));
    for (Track& column : columns_)
    {
        if (column.ratio > 0)
            column.length = Scale(total, column.ratio, ratioSum);
    }
}

int YGridTracks::GetTotalWidth() const
{
    return GetLength(columns_);
}

int YGridTracks::GetTotalHeight() const
{
    // Empty rows take no spacing either: heights 20, 0 and 10 with spacing 5 give 40. The result
    // is at least one spacing, so taking the last one off cannot make it negative.
    int height = 0;
    for (const Track& row : rows_)
        height += row.length > 0 ? row.length + spacing_ : 0;
    return std::max(height, spacing_);
}

void YGridTracks::ShareHeight(int height)
{
    // The extra spacing pays for the one counted after the last row. For a height of 100, spacing
    // 5, a fixed row of 20 and two rows of ratio 1, 105 - 25 - 5 - 5 leaves 70, or 35 each.
    axes::Shares spare{height + spacing_, GetRatioSum(rows_)};
    for (const Track& row : rows_)
    {
        if (row.ratio > 0)
            spare.length -= spacing_;
        else if (row.length > 0)
            spare.length -= row.length + spacing_;
    }
    for (Track& row : rows_)
    {
        if (row.ratio > 0)
            row.length = spare.Take(row.ratio);
    }
}

// Reads the row's height for a plastic control, so ShareHeight() has to come before the columns
// are sized for placing.
int YGridTracks::GetWidthForPlacing(const YGridCell& cell) const
{
    const YControl& control = *cell.control;
    return control.plastic ? control.GetPlasticLength(YDirection::Down, rows_[cell.row].length)
                           : YLayout::CurrentSizeComputer(control).width;
}

void YGridTracks::SizeColumnsForPlacing()
{
    // Hidden controls count here, so that showing one does not move the columns.
    std::vector<bool> startsSpan(columns_.size());
    for (const YGridCell& cell : cells_)
    {
        if (rows_[cell.row].allPlastic)
            continue;

        // Unlike in measuring, a control with a ratio passes on only that ratio and no minimum
        // width.
        Track& column = columns_[cell.column];
        if (cell.columnSpan > 1)
            startsSpan[cell.column] = true;
        else if (cell.control->plastic || cell.control->layoutRatio.x == 0)
            Raise(column.length, GetWidthForPlacing(cell));
        else
            Raise(column.ratio, cell.control->layoutRatio.x);
    }

    // An empty column becomes a filler if a span starts in it or the column before it has a width.
    // Of the lengths 50, 0, 0 without spans, only the second gets the ratio, since the third
    // follows an empty column.
    for (std::size_t i = 0; i < columns_.size(); ++i)
    {
        const bool isUnsized = columns_[i].length == 0 && columns_[i].ratio == 0;
        if (isUnsized && (startsSpan[i] || (i > 0 && columns_[i - 1].length > 0)))
            columns_[i].ratio = kFillerRatio;
    }

    for (const YGridCell& cell : GetSpanningCellsByColumn())
    {
        // A spanning control with a ratio makes do with what its columns get.
        if (cell.control->layoutRatio.x == 0)
            WidenSpannedColumns(cell, GetWidthForPlacing(cell));
    }
}

void YGridTracks::ShareWidth(int width)
{
    // Here an empty column costs a spacing too, as it does in GetLength(). For a width of 200,
    // spacing 10, a fixed 50 and ratios 1 and 3, 130 is left, shared as 32 and 98.
    axes::Shares spare{width + spacing_, GetRatioSum(columns_)};
    for (const Track& column : columns_)
        spare.length -= spacing_ + (column.ratio == 0 ? column.length : 0);
    for (Track& column : columns_)
    {
        // The length that a spanning control gave the column is the least it takes, at the expense
        // of the columns after it.
        if (column.ratio > 0)
            column.length = spare.Take(column.ratio, column.length);
    }
}

void YGridTracks::MakeRoomForSpanningControls(int width)
{
    const auto isCutOff = [this](const YGridCell& cell) {
        const int room = GetLength(std::span(columns_).subspan(cell.column, cell.columnSpan));
        return cell.columnSpan > 1 && cell.control->visible && room < YLayout::MinimalSizeComputer(*cell.control).width;
    };
    if (std::ranges::none_of(cells_, isCutOff))
        return;

    // Measuring happens on a copy, so the shared widths survive if this gives up. The copy brings
    // along the row heights and plastic flags that measuring reads.
    YGridTracks needed = *this;
    std::ranges::fill(needed.columns_, Track{});
    needed.SizeColumnsForMeasuring(YLayout::MinimalSizeComputer);
    axes::Shares spare{width - needed.GetTotalWidth(), GetRatioSum(columns_)};
    // Not even the minimal widths fit, so the shares by ratio stay.
    if (spare.length < 0)
        return;

    // Lengths come from the copy, ratios from the placing pass. Needs of 40 and 60 with spacing 10
    // leave 40 of a width of 150; if only the second column has a ratio, the widths become 40 and
    // 100.
    for (std::size_t i = 0; i < columns_.size(); ++i)
        columns_[i].length = needed.columns_[i].length + (columns_[i].ratio > 0 ? spare.Take(columns_[i].ratio) : 0);
}

int YGridTracks::PlaceControls(YPoint topLeft) const
{
    // Holds one entry more than there are rows; the last is the top of what is left.
    std::vector<int> tops{topLeft.y};
    for (const Track& row : rows_)
        tops.push_back(tops.back() + (row.length > 0 ? row.length + spacing_ : 0));

    for (const YGridCell& cell : cells_)
    {
        // A row's share can be 0 or less when the height runs short. Its controls are then not
        // moved at all.
        if (rows_[cell.row].length <= 0)
            continue;

        // The added spacing is the gap before the column. For column 0 it cancels the negative
        // length of an empty span, so the control starts at the left edge.
        const int left = topLeft.x + GetLength(std::span(columns_).first(cell.column)) + spacing_;
        const YSize size{GetLength(std::span(columns_).subspan(cell.column, cell.columnSpan)),
                         GetLength(std::span(rows_).subspan(cell.row, cell.rowSpan))};
        YLayout::PlaceControlInCell(*cell.control, YRect::FromSize({left, tops[cell.row]}, size));
    }
    return tops.back();
}
