/*
 * Looks names up in a list that is borrowed or owned, and offers only its first count_ entries.
 */
#include "values/choices/YValueList.h"

namespace
{

YStringList ToStringList(std::span<const char* const> names)
{
    YStringList list;
    for (const char* name : names)
    {
        list.Add(name);
    }
    return list;
}

} // namespace

YValueList::YValueList(YValueBinding<int> binding, const YStringList& names, int count)
    : binding_(binding), names_(&names), count_(std::clamp(count, 0, names.GetCount()))
{
    AdoptVariable();
}

// count_ is read through names_, which is declared before it, because the argument has been moved
// from by then.
YValueList::YValueList(YValueBinding<int> binding, YStringList&& names)
    : binding_(binding), names_(std::make_unique<const YStringList>(std::move(names))), count_(names_->GetCount())
{
    AdoptVariable();
}

YValueList::YValueList(YValueBinding<int> binding, std::span<const char* const> names)
    : YValueList(binding, ToStringList(names))
{
}

bool YValueList::ParseText(const YString& text)
{
    const int index = names_->FindNoCase(text);
    // The search covers the whole list, so a name beyond count_ is refused here.
    return index >= 0 && index < count_ && SetIndex(index);
}

YString YValueList::GetIndexText(int index) const
{
    return index < count_ && names_->IsValidIndex(index) ? (*names_)[index] : YString();
}
