/*
 * Stores and loads the equalizer's frequency areas as XML, with one code path for both directions
 * that branches on whether the archive is storing. The list writes or reads its own settings, then
 * hands each area a child item of its own. Limits are applied once, after everything has been
 * loaded; storing writes the numbers as they stand.
 */
#include "plugin/equalizer/YFrequencyAreas.h"

#include "core/math/Limit.h"
#include "gui/graphics/colors/ColorText.h"
#include "plugin/equalizer/BandPoint.h"

namespace
{
constexpr const char* kAreaElement = "Item";

void SerializeFrequency(YXMLArchive archive, double& frequency)
{
    if (archive.IsStoring())
    {
        archive.Attribute("value", frequency);
        return;
    }
    // Without the attribute the frequency becomes 2.0, which is 100 Hz, as 10^2 = 100.
    frequency = archive.GetItem().GetAttributeDouble("value", YFrequencyArea::kDefaultFrequency);
}
} // namespace

void YFrequencyArea::Serialize(YXMLArchive archive)
{
    SerializeFrequency(archive.SubItem("Min"), minimum);
    SerializeFrequency(archive.SubItem("Max"), maximum);
    archive.Attribute("Row", row);
    archive.Attribute("Height", height);
    archive.Attribute("Name", name);

    YXMLItem& item = archive.GetItem();
    if (archive.IsStoring())
    {
        item.SetAttribute("Color", ColorToHexText(color));
        item.SetAttributeInt("Enabled", enabledState);
        return;
    }
    color = ColorFromHexText(item.GetAttribute("Color"));
    enabledState = item.GetAttributeInt("Enabled", 1);
}

void YFrequencyArea::Limit() noexcept
{
    constexpr int kStateBits = 3;
    minimum = LimitTo(minimum, BandPoint::kMinX, BandPoint::kMaxX);
    maximum = LimitTo(maximum, BandPoint::kMinX, BandPoint::kMaxX);
    // Keeps the low two bits instead of clamping: 4 becomes 0, 5 becomes 1 and -1 becomes 3.
    enabledState &= kStateBits;
    row = LimitTo(row, 0, kMaxRow);
    // Row and height are limited separately, so row 16 with height 16 passes unchanged.
    height = LimitTo(height, 1, kMaxHeight);
}

void YFrequencyAreas::Serialize(YXMLArchive archive)
{
    archive.Attribute("RowHeight", rowHeight, kDefaultRowHeight);
    archive.Attribute("FromTop", fromTop, false);
    archive.Attribute("InvertRows", invertRows, false);
    archive.Attribute("MaximizeRows", maximizeRows, false);
    archive.Attribute("Alpha", alpha, kDefaultAlpha);

    YXMLItem& item = archive.GetItem();
    if (archive.IsStoring())
    {
        // Storing adds an element per area, so without this a second save into the same item would
        // list them twice.
        item.RemoveNamedSubItems(kAreaElement);
        for (YFrequencyArea& area : items)
            area.Serialize(archive.For(item.AddSubItem(kAreaElement)));
        return;
    }
    items.clear();
    for (YXMLItem& area : item.SubItems(kAreaElement))
        items.emplace_back().Serialize(archive.For(area));
    Limit();
}

void YFrequencyAreas::Limit() noexcept
{
    for (YFrequencyArea& area : items)
        area.Limit();
    rowHeight = LimitTo(rowHeight, kMinRowHeight, kMaxRowHeight);
    alpha = LimitTo(alpha, 0.0, 1.0);
}
