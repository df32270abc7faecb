/*
 * Joins, searches and sorts an array of texts, with separators going only between elements.
 */
#include "core/text/YStringList.h"

YString YStringList::Join(const YString& separator) const
{
    YString joined;
    for (int index = 0; index < GetCount(); ++index)
    {
        if (index > 0)
        {
            joined += separator;
        }
        joined += (*this)[index];
    }
    return joined;
}

int YStringList::FindNoCase(const YString& text) const noexcept
{
    return IndexOfIf([&](const YString& element) { return element.EqualsNoCase(text); });
}

void YStringList::SortNoCase(int first, int last)
{
    first = std::max(first, 0);
    // For an empty list this gives -1, so the test below fails and the iterators are never formed.
    last = std::min(last, GetCount() - 1);
    if (first < last)
    {
        // A stable sort keeps the earlier order of texts that compare equal, such as "a" and "A".
        std::stable_sort(begin() + first, begin() + last + 1,
                         [](const YString& a, const YString& b) { return a.CompareNoCase(b) < 0; });
    }
}
