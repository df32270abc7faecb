/*
 * Turns positions, steps and stored names into an index from 0 to GetCount() - 1. SetIndex() does
 * not check its argument, so the code here limits the index before writing it or calls Clamp()
 * afterwards.
 */
#include "values/choices/YValueChoice.h"

#include "core/math/Rounding.h"
#include "data/xml/YXMLItem.h"

#include <algorithm>

bool YValueChoice::SetToDefault()
{
    const bool changed = SetIndex(defaultIndex_);
    Clamp();
    return changed;
}

void YValueChoice::Load(const YXMLItem& item)
{
    YValue::Load(item);
    Clamp();
}

YString YValueChoice::GetTextFromNormalized(double position) const
{
    return GetIndexText(Limit(IndexAt(position)));
}

void YValueChoice::Clamp()
{
    if (const int limited = Limit(GetIndex()); limited != GetIndex())
    {
        SetIndex(limited);
    }
}

bool YValueChoice::Step(int steps)
{
    // The sum is 64 bits wide, so a large step cannot overflow before it is limited.
    return SetIndex(Limit(std::int64_t{GetIndex()} + steps));
}

bool YValueChoice::SetNormalized(double position)
{
    if (!std::isfinite(position))
    {
        return false;
    }

    // The variable never holds the unlimited index: another thread may be using it to index a table.
    const int index = IndexAt(position);
    const bool differs = index != GetIndex();
    SetIndex(Limit(index));
    return differs;
}

void YValueChoice::AdoptVariable()
{
    defaultIndex_ = Limit(GetIndex());
    SetIndex(defaultIndex_);
}

void YValueChoice::LoadDefaultAndValue(const YXMLItem& item)
{
    const YString* defaultName = item.FindAttribute("default");
    const YString* valueName = item.FindAttribute("value");
    if (defaultName != nullptr || valueName != nullptr)
    {
        // ParseText() writes the variable itself, so the default passes through it first and the
        // value must come last.
        ParseText(defaultName != nullptr ? *defaultName : *valueName);
        defaultIndex_ = GetIndex();
        ParseText(valueName != nullptr ? *valueName : *defaultName);
    }
    Clamp();
}

int YValueChoice::Limit(std::int64_t index) const
{
    // The lower bound is applied last, so an empty choice, whose upper bound is -1, gives 0.
    return static_cast<int>(std::max<std::int64_t>(std::min<std::int64_t>(index, GetCount() - 1), 0));
}

int YValueChoice::IndexAt(double position) const
{
    // Rounds to the nearest item: with five items, 0.6 gives 2.9 and so index 2.
    return TruncateToInt(position * (GetCount() - 1) + 0.5);
}
