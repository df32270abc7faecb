#include "gui/controls/panels/YSplitAxis.h"

#include <algorithm>

namespace
{

/// Whole pixels above its minimum; negative for a band that is too small.
int SpareOf(const YSplitAxis::Band& band)
{
    return static_cast<int>(band.size - band.minimum);
}

} // namespace

int YSplitAxis::GetMinimalLength(int barSize) const
{
    int length = barSize * GetBarCount();
    for (const Band& band : bands)
        length += band.minimum;
    return std::max(length, 0);
}

void YSplitAxis::Fit(int length, int barSize)
{
    Scale(std::max(length - barSize * GetBarCount(), 0));
    EnforceMinima();
}

void YSplitAxis::Scale(double available)
{
    double total = 0.0;
    for (const Band& band : bands)
        total += std::max(band.size, 1.0);
    if (total == available)
        return;
    for (Band& band : bands)
        band.size = std::max(std::min(available * band.size * (1.0 / total), available), 1.0);
}

void YSplitAxis::EnforceMinima()
{
    int deficit = 0;
    int surplus = 0;
    for (const Band& band : bands)
        (SpareOf(band) < 0 ? deficit : surplus) += std::abs(SpareOf(band));
    if (deficit == 0 || surplus < deficit)
        return;

    for (Band& band : bands)
    {
        const int given = std::min(SpareOf(band), deficit);
        band.size = given < 0 ? band.minimum : band.size - given;
        deficit -= std::max(given, 0);
    }
}

int YSplitAxis::GetBandStart(int index, int barSize) const
{
    int start = 0;
    for (int before = 0; before < index; ++before)
        start += GetBandLength(before) + barSize;
    return start;
}

std::optional<int> YSplitAxis::FindBar(int position, int barSize) const
{
    for (int index = 0; index < GetBarCount(); ++index)
    {
        const int start = GetBarStart(index, barSize);
        if (start <= position && position < start + barSize)
            return index;
    }
    return std::nullopt;
}

void YSplitAxis::BeginDrag(int position, int barSize)
{
    draggedBar_ = FindBar(position, barSize);
    if (draggedBar_)
        dragOffset_ = position - GetBarStart(*draggedBar_, barSize);
}

void YSplitAxis::DragTo(int position, int barSize)
{
    if (!draggedBar_)
        return;
    Band& before = bands[*draggedBar_];
    Band& after = bands[*draggedBar_ + 1];
    const auto total = static_cast<int>(before.size + after.size);
    const int wanted = position - dragOffset_ - GetBandStart(*draggedBar_, barSize);
    before.size = std::max(std::min(wanted, total - after.minimum), before.minimum);
    after.size = total - before.size;
}
