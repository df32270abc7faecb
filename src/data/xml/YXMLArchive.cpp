/*
 * Keeps an array as one numbered attribute per entry. Each function walks the span once, so the
 * span and not the document sets how many entries are handled, and the archive's direction decides
 * whether an entry is read or written. Loading goes through one shared helper.
 */
#include "data/xml/YXMLArchive.h"

namespace
{

constexpr std::int32_t kFloatDecimals = 6;

template <typename Value>
Value LoadIndexed(const YXMLItem& item, const YString& name, Value value)
{
    if (const YXMLItem* olderForm = item.FindSubItem(name))
    {
        // Called only for its throw: an older form without "value" is refused instead of loading
        // as the default.
        olderForm->GetRequiredAttribute("value");
        olderForm->ReadAttribute("value", value);
    }
    else
        item.ReadAttribute(name, value);
    return value;
}

} // namespace

void SerializeIndexedValues(YXMLArchive archive, std::span<std::int8_t> values, const YString& prefix,
                            std::int32_t startIndex, std::int8_t defaultValue)
{
    YXMLItem& item = archive.GetItem();
    for (std::int8_t& value : values)
    {
        const YString name = prefix + YString::FromInt(startIndex++);
        // With a default of 1, a 5 is not stored and loads back as 1, while a 0 is stored.
        if (archive.IsLoading())
            value = LoadIndexed(item, name, defaultValue);
        else if ((value == 0) != (defaultValue == 0))
            item.SetAttributeInt(name, value);
        else
            item.RemoveAttribute(name);
    }
}

void SerializeIndexedFloats(YXMLArchive archive, std::span<float> values, const YString& prefix,
                            std::int32_t startIndex)
{
    YXMLItem& item = archive.GetItem();
    for (float& value : values)
    {
        const YString name = prefix + YString::FromInt(startIndex++);
        if (archive.IsLoading())
            value = LoadIndexed(item, name, 0.0f);
        else
            item.SetAttributeDouble(name, value, kFloatDecimals);
    }
}
