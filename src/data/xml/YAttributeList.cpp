/*
 * Keeps attributes in one vector sorted by name, so that a lookup can halve the range instead of
 * walking it. The constructor sets up that order, InsertSorted() preserves it, and Find(), Set()
 * and Remove() rely on it through FindIndex(). Sorting and searching must both compare with
 * CompareNoCase(), or the search would miss entries.
 */
#include "data/xml/YAttributeList.h"

#include "core/containers/IndexCheck.h"

#include <algorithm>

namespace
{

bool SortsBefore(const YString& a, const YString& b)
{
    return a.CompareNoCase(b) < 0;
}

} // namespace

YAttributeList::YAttributeList(std::vector<YAttribute> attributes) : attributes_(std::move(attributes))
{
    // Equal neighbours count as out of order too, so only strictly rising names skip the sort.
    // Reversing first makes the stable sort put later duplicates in front: b=1, a=2, b=3 becomes
    // a=2, b=3, b=1.
    const auto outOfOrder = [](const YAttribute& a, const YAttribute& b) { return !SortsBefore(a.name, b.name); };
    if (std::ranges::adjacent_find(attributes_, outOfOrder) != attributes_.end())
    {
        std::ranges::reverse(attributes_);
        std::ranges::stable_sort(attributes_, SortsBefore, &YAttribute::name);
    }
}

const YAttribute& YAttributeList::operator[](std::int32_t index) const
{
    CheckIndex(index, GetCount());
    return attributes_[static_cast<std::size_t>(index)];
}

std::int32_t YAttributeList::FindIndex(const YString& name) const
{
    std::int32_t first = 0;
    std::int32_t last = GetCount() - 1;
    while (first <= last)
    {
        const std::int32_t middle = first + (last - first) / 2;
        const int order = attributes_[static_cast<std::size_t>(middle)].name.CompareNoCase(name);
        if (order == 0)
            return middle;
        if (order > 0)
            last = middle - 1;
        else
            first = middle + 1;
    }
    return -1;
}

const YString* YAttributeList::Find(const YString& name) const
{
    // The pointer leads into the vector, so adding or removing an attribute can invalidate it.
    const std::int32_t index = FindIndex(name);
    return index < 0 ? nullptr : &attributes_[static_cast<std::size_t>(index)].value;
}

void YAttributeList::Set(const YString& name, YString value)
{
    if (const std::int32_t index = FindIndex(name); index >= 0)
        attributes_[static_cast<std::size_t>(index)].value = std::move(value);
    else
        InsertSorted({name, std::move(value)});
}

std::int32_t YAttributeList::InsertSorted(YAttribute attribute)
{
    const auto place = std::ranges::lower_bound(attributes_, attribute.name, SortsBefore, &YAttribute::name);
    // Taken before the insertion, which may move the storage and invalidate the iterator.
    const auto index = static_cast<std::int32_t>(place - attributes_.begin());
    attributes_.insert(place, std::move(attribute));
    return index;
}

void YAttributeList::Remove(const YString& name)
{
    if (const std::int32_t index = FindIndex(name); index >= 0)
        attributes_.erase(attributes_.begin() + index);
}
