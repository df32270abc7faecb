/*
 * Mixes another item's tree into this one by random draws, using up part of the other tree.
 * Sub-items with a partner of the same name are settled first and their partners removed, so the
 * loop over the other item's sub-items meets only unpaired ones.
 */
#include "data/xml/YXMLItem.h"

#include "core/random/YRandomGenerator.h"

namespace
{

// What happens to a pair of sub-items, by one draw of eight. The other six results mix the pair.
constexpr int kChoiceCount = 8;
constexpr int kKeepOwn = 0;
constexpr int kTakeOther = 1;

void MergePairedSubItems(YXMLItem& own, YXMLItem& other, bool recursive)
{
    for (YXMLItem& item : own.SubItems())
    {
        YXMLItem* partner = other.FindSubItem(item.GetName());
        if (!partner)
            continue;

        // Without `recursive`, a draw of 2 to 7 changes nothing in the own item.
        const int choice = YRandomGenerator::NextIndex(kChoiceCount);
        if (choice == kTakeOther)
            item = std::move(*partner);
        else if (choice != kKeepOwn && recursive)
            item.Merge(*partner, true);
        // Whatever the draw, the partner goes, or it could be paired again or copied as unpaired.
        partner->Remove();
    }
}

} // namespace

void YXMLItem::Merge(YXMLItem& other, bool recursive)
{
    if (YRandomGenerator::NextCoin())
        text_ = other.text_;

    MergePairedSubItems(*this, other, recursive);

    for (const YXMLItem& unpaired : other.SubItems())
    {
        if (YRandomGenerator::NextCoin())
        {
            YXMLItem& copy = AddSubItem(unpaired.name_);
            copy.text_ = unpaired.text_;
            copy.attributes_ = unpaired.attributes_;
        }
    }

    for (const YAttribute& attribute : other.attributes_)
    {
        if (YRandomGenerator::NextCoin())
            SetAttribute(attribute.name, attribute.value);
    }
}
