/*
 * Stores parameters as attributes of an XML item and loads them back. AttributeName() builds the
 * key for both directions, so a value is found again only with the same identifier and the same
 * YParameterKey. Lists are stored by the name of the chosen item under a key of their own, and
 * loading also accepts a plain index. Every load ends with ClampValue(), as the attributes may
 * hold values outside the parameter's range.
 */
#include "plugin/core/parameters/ParameterStorage.h"

#include "data/xml/YXMLItem.h"
#include "plugin/core/parameters/YParameterDescription.h"

namespace
{
constexpr const char* kKeyPrefix = "parameter";
constexpr const char* kItemNameSuffix = "Enum";

YString AttributeName(const YParameterDescription& parameter, YParameterKey key)
{
    const YString name = kKeyPrefix + parameter.identifier;
    if (key == YParameterKey::Full)
        return name;

    // Any other key kind drops the trailing digits, spaces and control characters: "parameterGain
    // 12" becomes "parameterGain". The loop ends at the latest at the last letter of the prefix,
    // even for an identifier made of digits alone.
    const auto isPartOfNumber = [](char16_t c) { return c <= u' ' || (c >= u'0' && c <= u'9'); };
    int length = name.GetLength();
    while (isPartOfNumber(name[length - 1]))
        --length;
    return name.Left(length);
}

double LoadReal(const YXMLItem& item, const YString& name, double defaultValue)
{
    // The default passes through its text too. Stored sounds have always been heard with that rounding.
    constexpr int kDefaultDecimals = 6;
    // A default of 1/3 therefore loads as 0.333333.
    return YString::ParseDouble(item.GetAttribute(name, YString::FromDouble(defaultValue, kDefaultDecimals)));
}

void LoadList(const YXMLItem& item, const YString& name, YParameterDescription::List& list)
{
    // The name wins over the index, so a choice survives a reordering of the list. A name that the
    // list no longer has gives the default, without a look at the index.
    const YString* const itemName = item.FindAttribute(name + kItemNameSuffix);
    list.foundByName = itemName != nullptr;
    if (itemName == nullptr)
        list.index = item.GetAttributeInt(name, list.defaultIndex);
    else if (const int index = list.Find(*itemName); index >= 0)
        list.index = index;
    else
        list.index = list.defaultIndex;
}
} // namespace

void StoreParameter(YXMLItem& item, const YParameterDescription& parameter, YParameterKey key)
{
    const YString name = AttributeName(parameter, key);
    switch (parameter.kind)
    {
    case YParameterKind::Real:
        return item.SetAttributeDouble(name, parameter.real.value);
    case YParameterKind::Integer:
        return item.SetAttributeInt(name, parameter.integer.value);
    case YParameterKind::List:
        // Writes only the name, never the plain index. The current index must be valid here, as it
        // picks the name.
        return item.SetAttribute(name + kItemNameSuffix, parameter.list.names[parameter.list.index]);
    case YParameterKind::Switch:
        return item.SetAttributeBool(name, parameter.toggle.value);
    case YParameterKind::Group:
        // A group without a switch has no value to store.
        if (parameter.group.enabled != nullptr)
            item.SetAttributeBool(name, *parameter.group.enabled);
        return;
    case YParameterKind::Text:
        return item.SetAttribute(name, parameter.text);
    case YParameterKind::None:
    case YParameterKind::Button:
        return;
    }
}

void LoadParameter(const YXMLItem& item, YParameterDescription& parameter, YParameterKey key)
{
    const YString name = AttributeName(parameter, key);
    switch (parameter.kind)
    {
    case YParameterKind::Real:
        parameter.real.value = LoadReal(item, name, parameter.real.defaultValue);
        break;
    case YParameterKind::Integer:
        parameter.integer.value = item.GetAttributeInt(name, parameter.integer.defaultValue);
        break;
    case YParameterKind::List:
        LoadList(item, name, parameter.list);
        break;
    case YParameterKind::Switch:
        parameter.toggle.value = item.GetAttributeBool(name, parameter.toggle.defaultValue);
        break;
    case YParameterKind::Group:
        if (parameter.group.enabled != nullptr)
            *parameter.group.enabled = item.GetAttributeBool(name, parameter.group.defaultValue);
        break;
    case YParameterKind::Text:
        // Text has no default of its own to pass.
        parameter.text = item.GetAttribute(name);
        break;
    case YParameterKind::None:
    case YParameterKind::Button:
        break;
    }
    parameter.ClampValue();
}

bool IsParameterKey(const YString& attribute)
{
    // Compares the prefix alone and ignores case, so it does not tell whether a parameter with
    // that key exists.
    return attribute.StartsWithNoCase(kKeyPrefix);
}

void ListParameterKeys(const YParameterDescription& parameter, std::vector<YString>& keys,
                       std::vector<YString>& listIndexKeys)
{
    // Lists the full keys only, not the shortened ones. A list has two, because LoadList() reads
    // both: the item's name goes to `keys`, the plain index to `listIndexKeys`. Both vectors are
    // added to, not cleared.
    const YString name = AttributeName(parameter, YParameterKey::Full);
    if (parameter.kind == YParameterKind::List)
    {
        keys.push_back(name + kItemNameSuffix);
        listIndexKeys.push_back(name);
    }
    else
    {
        keys.push_back(name);
    }
}
