/*
 * Shares the width of a row among its cells and makes the row as high as the tallest of them.
 * Layout, measuring and painting each resolve the columns anew from the width they are given, and
 * nothing is stored between them. The cells therefore stand where layout put them only if painting
 * gets the same width. Cells of fixed width are served first, and proportional ones divide the
 * rest.
 */
#include "gui/richtext/items/YSTMLTableRow.h"

#include "gui/richtext/markup/YSTMLAttributes.h"

using stml::Add;
using stml::Subtract;

void YSTMLTableRow::LoadAttributes(const YSTMLAttributes& attributes)
{
    frame_.LoadAttributes(attributes);
    attributes.Read("height", minHeight_);
    attributes.ReadLength("cellspaces", cellSpacing_);
}

std::unique_ptr<YSTMLItem> YSTMLTableRow::Clone() const
{
    return std::make_unique<YSTMLTableRow>(*this);
}

int YSTMLTableRow::GetOverhead() const noexcept
{
    // Gaps stand only between cells, so three cells have two. The product is formed in 64 bits
    // before Add brings it back to an int.
    return Add(cellSpacing_ * (std::int64_t{std::ssize(cells_)} - 1), GetInsets());
}

// Takes two passes, because a share can be computed only when all fixed widths and all stated
// percentages are known.
std::vector<YSTMLTableRow::Column> YSTMLTableRow::ResolveColumns(const YSTMLContext& context, int width) const
{
    std::vector<Column> columns;
    int freeWidth = Subtract(width, GetOverhead());
    int freePercent = stml::kWholePercent;
    int withoutPercent = 0;
    for (const YSTMLTableCell& cell : cells_)
    {
        const Column column = cell.IsProportional() ? Column{0, cell.width.value} : Column{cell.GetFixedWidth(context)};
        freeWidth = Subtract(freeWidth, column.width);
        freePercent = Subtract(freePercent, column.percent);
        withoutPercent += cell.IsProportional() && column.percent == 0;
        columns.push_back(column);
    }

    for (std::size_t i = 0; i < cells_.size(); ++i)
    {
        if (!cells_[i].IsProportional())
            continue;

        Column& column = columns[i];
        if (column.percent == 0)
        {
            // Dividing by the number of cells still waiting spreads the rounding: 50 percent among
            // three cells gives 16, 17 and 17, with nothing lost. The divisor is at least 1 here,
            // since the first pass counted this cell.
            column.percent = freePercent / withoutPercent--;
            freePercent -= column.percent;
        }
        column.width = stml::PercentOf(column.percent, freeWidth);
    }
    return columns;
}

int YSTMLTableRow::ComputeLayout(const YSTMLContext& context, YSize room)
{
    const std::vector<Column> columns = ResolveColumns(context, room.width);
    int tallest = 0;
    for (std::size_t i = 0; i < cells_.size(); ++i)
        tallest = std::max(tallest, cells_[i].Layout(context, {columns[i].width, Subtract(room.height, GetInsets())}));

    // The height attribute is a minimum: taller cells still stretch the row. In pixels it is
    // capped by the room, so 200 in a room of 150 counts as 150.
    const int wanted = minHeight_.IsPercent() ? stml::PercentOf(minHeight_.value, room.height)
                                              : std::min(room.height, minHeight_.GetHeight(context.style));
    return std::max(Add(tallest, GetInsets()), wanted);
}

YSize YSTMLTableRow::Measure(const YSTMLContext& context, int width) const
{
    // A fixed height answers without measuring the cells, and the width is then the minimal one.
    if (HasFixedHeight())
        return {GetMinimalWidth(context), minHeight_.GetHeight(context.style)};

    const std::vector<Column> columns = ResolveColumns(context, width);
    int fixedWidth = GetOverhead();
    int sharedWidth = 0;
    int tallest = 0;
    for (std::size_t i = 0; i < cells_.size(); ++i)
    {
        const YSize size = cells_[i].Measure(context, columns[i].width);
        tallest = std::max(tallest, size.height);
        // Finds the shared width at which each proportional cell gets what it needs. If a 25
        // percent cell needs 50 pixels and a 75 percent cell needs 90, the wholes are 200 and 120,
        // and 200 serves both. A cell left with 0 percent is passed over, as no whole follows from
        // it.
        if (!cells_[i].IsProportional())
            fixedWidth = Add(fixedWidth, columns[i].width);
        else if (columns[i].percent > 0)
            sharedWidth = std::max(sharedWidth, stml::WholeOf(columns[i].percent, size.width));
    }
    return {Add(fixedWidth, sharedWidth), Add(tallest, GetInsets())};
}

int YSTMLTableRow::GetMinimalWidth(const YSTMLContext& context) const
{
    // Any width will do, because only the percentages and the fixed widths are used, and neither
    // depends on it.
    const std::vector<Column> columns = ResolveColumns(context, 0);
    int fixedWidth = GetOverhead();
    int sharedWidth = 0;
    for (std::size_t i = 0; i < cells_.size(); ++i)
    {
        if (!cells_[i].IsProportional())
            fixedWidth = Add(fixedWidth, columns[i].width);
        else if (columns[i].percent > 0)
            sharedWidth = std::max(sharedWidth, stml::WholeOf(columns[i].percent, cells_[i].GetMinimalWidth(context)));
    }
    return Add(fixedWidth, sharedWidth);
}

int YSTMLTableRow::GetMinimalHeight(const YSTMLContext& context) const
{
    if (HasFixedHeight())
        return minHeight_.GetHeight(context.style);

    int tallest = 0;
    for (const YSTMLTableCell& cell : cells_)
        tallest = std::max(tallest, cell.GetMinimalHeight(context));
    return Add(tallest, GetInsets());
}

void YSTMLTableRow::Paint(const YSTMLContext& context, YDrawer& drawer, const YRect& rect, bool inverted) const
{
    const bool contentInverted = PaintBackground(drawer, rect, inverted, frame_);
    const std::vector<Column> columns = ResolveColumns(context, rect.GetWidth());

    // Each cell gets the full inner height, so that its background fills the row and its vertical
    // placement has room to work.
    YRect cell = rect.Inset(frame_.GetInset(), frame_.GetInset());
    for (std::size_t i = 0; i < cells_.size(); ++i)
    {
        const int end = Add(cell.left, columns[i].width);
        // The right edge is inclusive: a cell at 10 with a width of 20 ends at 29, and with a
        // spacing of 3 the next starts at 33.
        cell.right = Subtract(end, 1);
        cells_[i].Paint(context, drawer, cell, contentInverted);
        cell.left = Add(end, cellSpacing_);
    }
}

bool YSTMLTableRow::IsMultiLine() const
{
    return std::ranges::any_of(cells_, &YSTMLItem::IsMultiLine);
}
