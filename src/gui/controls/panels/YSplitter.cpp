#include "gui/controls/panels/YSplitter.h"

#include "data/xml/YXMLItem.h"
#include "gui/controls/ControlHelp.h"
#include "gui/window/style/YStyle.h"

#include <algorithm>

namespace
{

constexpr const char* kRowKey = "row";
constexpr const char* kColumnKey = "columns";

/// Keeps the arithmetic on sizes from a damaged file finite.
constexpr double kLargestSavedSize = 1e6;

void SaveSizes(const YSplitAxis& axis, const YString& key, YXMLItem& item)
{
    for (int index = 0; index < axis.bands.GetCount(); ++index)
        item.SetAttributeDouble(key + YString::FromInt(index), axis.bands[index].size);
}

void LoadSizes(YSplitAxis& axis, const YString& key, const YXMLItem& item)
{
    for (int index = 0; index < axis.bands.GetCount(); ++index)
    {
        double& size = axis.bands[index].size;
        size = std::clamp(item.GetAttributeDouble(key + YString::FromInt(index), size), 0.0, kLargestSavedSize);
    }
}

} // namespace

YSplitter::YSplitter(YControl* parent, YString splitterName, bool framed)
    : YPanel(parent, std::move(splitterName), framed)
{
    controlType = framed ? YControlType::Panel : YControlType::NoBackground;
    repaintOnState = true;
    hasBuiltInHelp = true;
    // Otherwise the splitter could never become smaller than its cells are now.
    freeChildrenInContentSize = false;
    InitDefaultSize();
}

void YSplitter::SetGridSize(YSize grid)
{
    const auto lock = LockForWriting();
    EndDrag();
    columns_.bands.SetCount(grid.width);
    rows_.bands.SetCount(grid.height);
    cells_.SetCount(grid.height);
    for (YArray<Cell>& row : cells_)
        row.SetCount(grid.width);
    ComputeMinimalSizes();
    UpdateLayout();
}

void YSplitter::SetCell(YPoint cell, YControl* control)
{
    const auto lock = LockForWriting();
    Cell& target = cells_[cell.y][cell.x];
    target = {control, {1, 1}};
    if (control != nullptr)
    {
        control->CalculateMinimalSize();
        target.minimalSize = control->minimalSize;
        columns_.bands[cell.x].size = control->layoutRatio.x;
        rows_.bands[cell.y].size = control->layoutRatio.y;
    }
    ComputeMinimalSizes();
}

void YSplitter::ComputeMinimalSizes()
{
    for (YSplitAxis* axis : {&columns_, &rows_})
    {
        for (YSplitAxis::Band& band : axis->bands)
            band.minimum = 1;
    }
    for (int row = 0; row < cells_.GetCount(); ++row)
    {
        for (int column = 0; column < cells_[row].GetCount(); ++column)
        {
            const YSize least = cells_[row][column].minimalSize;
            int& width = columns_.bands[column].minimum;
            int& height = rows_.bands[row].minimum;
            width = std::max(width, least.width + 1);
            height = std::max(height, least.height + 1);
        }
    }
}

YSize YSplitter::GetBarSize() const
{
    return {GetStyle().GetMetric(YStdMetric::VSplitterSize), GetStyle().GetMetric(YStdMetric::HSplitterSize)};
}

YSize YSplitter::GetContentSize() const
{
    const YSize bar = GetBarSize();
    return {columns_.GetMinimalLength(bar.width), rows_.GetMinimalLength(bar.height)};
}

YStretch YSplitter::GetStretchDirections() const
{
    YStretch directions = YStretch::None;
    for (const YArray<Cell>& row : cells_)
    {
        for (const Cell& cell : row)
        {
            const YPoint ratio = cell.control && cell.control->visible ? cell.control->layoutRatio : YPoint{};
            directions = directions | (ratio.x > 0 ? YStretch::Across : YStretch::None) |
                         (ratio.y > 0 ? YStretch::Down : YStretch::None);
        }
    }
    return directions;
}

void YSplitter::UpdatePlacement()
{
    YPanel::UpdatePlacement();
    const YSize bar = GetBarSize();
    columns_.Fit(clientRect.GetWidth(), bar.width);
    rows_.Fit(clientRect.GetHeight(), bar.height);
    for (int row = 0; row < cells_.GetCount(); ++row)
    {
        for (int column = 0; column < cells_[row].GetCount(); ++column)
        {
            const YPoint corner{columns_.GetBandStart(column, bar.width), rows_.GetBandStart(row, bar.height)};
            const YSize extent{columns_.GetBandLength(column), rows_.GetBandLength(row)};
            if (const YControlPointer& control = cells_[row][column].control)
                YLayout::PlaceControlInCell(*control, YRect::FromSize(corner, extent));
        }
    }
}

void YSplitter::PaintContent(YDrawer& drawer)
{
    const YSize bar = GetBarSize();
    for (int index = 0; index < columns_.GetBarCount(); ++index)
    {
        const int left = clientRect.left + columns_.GetBarStart(index, bar.width);
        GetStyle().PaintSplitter(*this, drawer, {left, clientRect.top, left + bar.width - 1, clientRect.bottom},
                                 YDirection::Down, index == columns_.GetDraggedBar());
    }
    for (int index = 0; index < rows_.GetBarCount(); ++index)
    {
        const int top = clientRect.top + rows_.GetBarStart(index, bar.height);
        GetStyle().PaintSplitter(*this, drawer, {clientRect.left, top, clientRect.right, top + bar.height - 1},
                                 YDirection::Across, index == rows_.GetDraggedBar());
    }
}

bool YSplitter::HandleEvent(const YSystemEvent& event)
{
    const auto lock = LockForWriting();
    const YSize bar = GetBarSize();
    const YPoint point = ToLocal(event.position) - clientRect.GetTopLeft();
    switch (event.kind)
    {
    case YEventKind::LeftButtonDown:
        if (clientRect.Contains(ToLocal(event.position)))
        {
            columns_.BeginDrag(point.x, bar.width);
            rows_.BeginDrag(point.y, bar.height);
            Invalidate();
        }
        return true;
    case YEventKind::LeftButtonUp:
        EndDrag();
        return true;
    case YEventKind::MouseMove:
        if (!leftPressed)
            EndDrag();
        if (IsDragging())
        {
            columns_.DragTo(point.x, bar.width);
            rows_.DragTo(point.y, bar.height);
            UpdateLayout();
        }
        return true;
    case YEventKind::MouseLeave:
        EndDrag();
        [[fallthrough]];
    default:
        return YPanel::HandleEvent(event);
    }
}

void YSplitter::EndDrag()
{
    if (IsDragging())
        Invalidate();
    columns_.EndDrag();
    rows_.EndDrag();
}

YStdCursor YSplitter::GetCursor(YPoint localPoint, const YCursor*& ownCursor) const
{
    const auto lock = LockForReading();
    std::optional<int> column = columns_.GetDraggedBar();
    std::optional<int> row = rows_.GetDraggedBar();
    if (!IsDragging() && clientRect.Contains(localPoint))
    {
        column = columns_.FindBar(localPoint.x - clientRect.left, GetBarSize().width);
        row = rows_.FindBar(localPoint.y - clientRect.top, GetBarSize().height);
    }
    if (column)
        return row ? YStdCursor::Size : YStdCursor::ArrowLR;
    return row ? YStdCursor::ArrowUD : YPanel::GetCursor(localPoint, ownCursor);
}

void YSplitter::LoadAttributes(const YXMLItem& element)
{
    YPanel::LoadAttributes(element);
    if (bool hasBackground = false; element.ReadAttribute("background", hasBackground))
        SetControlType(hasBackground ? YControlType::Control : YControlType::NoBackground);
    SetGridSize({element.GetAttributeInt("columns", 1), element.GetAttributeInt("rows", 1)});

    const int columns = columns_.bands.GetCount();
    const int count = std::min(GetChildren().GetCount(), columns * rows_.bands.GetCount());
    for (int index = 0; index < count; ++index)
        SetCell({index % columns, index / columns}, GetChildren()[index]);
}

void YSplitter::GetHelp(YXMLItem& document) const
{
    YPanel::GetHelp(document);
    DescribeControl(document, "Splitter", "Splitter is typically used to subdivide an area between multiple editors. ");
    AddHelpItem(document, "<control>Drag a separator</control> to resize a row or column.");
    AddHelpItem(document,
                "<control>Drag a crossing of two separators</control> to resize all affected rows and columns.");
}

bool YSplitter::SaveState(YXMLItem& item) const
{
    const auto lock = LockForReading();
    const bool isWorthKeeping = YPanel::SaveState(item);
    SaveSizes(rows_, kRowKey, item);
    SaveSizes(columns_, kColumnKey, item);
    return isWorthKeeping || !rows_.bands.IsEmpty() || !columns_.bands.IsEmpty();
}

void YSplitter::LoadState(const YXMLItem& item)
{
    const auto lock = LockForWriting();
    YPanel::LoadState(item);
    LoadSizes(rows_, kRowKey, item);
    LoadSizes(columns_, kColumnKey, item);
}
