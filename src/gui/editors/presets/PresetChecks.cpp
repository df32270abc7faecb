/*
 * Validates numeric preset attributes and reads them: both checks throw through one shared helper,
 * while ReadPresetNumber() parses again without checking, so it belongs after CheckPresetNumber().
 */
#include "gui/editors/presets/PresetChecks.h"

#include "core/object/YException.h"
#include "core/text/YStringFormatter.h"
#include "data/xml/YXMLItem.h"

#include <cmath>

namespace
{

[[noreturn]] void ThrowDamaged(const YXMLItem& item, const YString& name, const YString& text)
{
    ThrowError(YErrorCode::InvalidData, "The preset is damaged: \"{0}\" of \"{1}\" is \"{2}\".", name, item.GetName(),
               text);
}

} // namespace

void CheckPresetNumber(const YXMLItem& item, const YString& name, double lowest, double highest)
{
    const YString* text = item.FindAttribute(name);
    if (text == nullptr)
        return;
    int consumed = 0;
    const double value = YString::ParseDouble(*text, &consumed);
    // Empty text needs its own test, as consumed and the length could both be 0. Text such as
    // "12abc" fails because 2 is not 5, and NaN needs std::isfinite() since neither range
    // comparison catches it.
    if (text->IsEmpty() || consumed != text->GetLength() || !std::isfinite(value) || value < lowest || value > highest)
        ThrowDamaged(item, name, *text);
}

void CheckPresetInteger(const YXMLItem& item, const YString& name, std::int64_t lowest, std::int64_t highest)
{
    const YString* text = item.FindAttribute(name);
    if (text == nullptr)
        return;
    int consumed = 0;
    const std::int64_t value = YString::ParseInt(*text, 10, &consumed);
    if (text->IsEmpty() || consumed != text->GetLength() || value < lowest || value > highest)
        ThrowDamaged(item, name, *text);
}

double ReadPresetNumber(const YXMLItem& item, const YString& name, double fallback)
{
    const YString* text = item.FindAttribute(name);
    // Only an absent attribute gives the fallback; empty text is still parsed.
    return text != nullptr ? YString::ParseDouble(*text) : fallback;
}
