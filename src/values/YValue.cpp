/*
 * Sends a value's text through the optional text function, and turns indices and steps into
 * positions that the subclass's own conversions take.
 */
#include "values/YValue.h"

#include "data/xml/YXMLItem.h"

#include <algorithm>

void YValue::LoadDefinition(const YXMLItem& item)
{
    if (const YString* id = item.FindAttribute("id"))
    {
        SetName(*id);
    }
}

YString YValue::GetText() const
{
    // Given an empty text, the function only reads the value.
    return textFunction_ ? textFunction_(const_cast<YValue&>(*this), {}) : GetNumberText();
}

bool YValue::SetText(const YString& text)
{
    bool changed = true;
    if (textFunction_)
    {
        textFunction_(*this, text);
    }
    else
    {
        changed = ParseText(text);
    }
    // Runs after both paths, since a text function may leave the variable out of range.
    Clamp();
    return changed;
}

YString YValue::GetIndexText(int index) const
{
    return GetTextFromNormalized(PositionOfIndex(index));
}

bool YValue::SetIndex(int index)
{
    return SetNormalized(PositionOfIndex(index));
}

bool YValue::StepPosition(int steps)
{
    constexpr double kPositionStep = 0.001;
    return SetNormalized(std::clamp(GetNormalized() + steps * kPositionStep, 0.0, 1.0));
}

double YValue::PositionOfIndex(int index) const
{
    const int count = GetCount();
    // Index 2 of 5 values lies at 2 / 4 = 0.5. A single value, or a continuous range with its
    // count of 0, gives 0 rather than a division by zero or a negative position.
    return count > 1 ? static_cast<double>(index) / (count - 1) : 0.0;
}
