#pragma once

#include "data/xml/YXMLArchive.h"
#include "values/enums/EnumNames.h"

#include <span>

struct YParameterDescription;

/// A number or a switch as an attribute that is left out at the setting's default. Loading clamps to its range.
void SerializeSetting(YXMLArchive archive, const YString& name, YParameterDescription& setting);

/// The same for a real number whose missing attribute stands for another value than its default.
void SerializeSetting(YXMLArchive archive, const YString& name, YParameterDescription& setting, double whenAbsent);

/// Gives numbers and switches their defaults. Their links to hosts and controls stay.
void ResetSettings(std::span<YParameterDescription* const> settings) noexcept;

/// An enumeration as its name, which is always written. A text that names no value loads as the first one.
template <YNamedEnum Mode>
void SerializeMode(YXMLArchive archive, const YString& name, Mode& mode, Mode whenAbsent = {})
{
    YString text = GetEnumName(archive.IsStoring() ? mode : whenAbsent);
    archive.Attribute(name, text);
    if (archive.IsLoading())
        mode = ParseEnumName<Mode>(text);
}

/// Keeps modulators or multiparameters as the sub-items <baseName>0, <baseName>1 and so on, also those that drive
/// nothing, whose settings hosts see all the same. One without a sub-item, as older states leave out those that drive
/// nothing, loads as its defaults.
template <typename List>
void SerializeNumbered(YXMLArchive archive, const YString& baseName, List& objects)
{
    for (auto& object : objects)
    {
        const YString name = baseName + YString::FromInt(object.GetIndex());
        if (archive.IsStoring())
            archive.GetItem().RemoveNamedSubItems(name);

        if (const std::optional<YXMLArchive> element = archive.OptionalSubItem(name))
            object.Serialize(*element);
        else
            object.ResetToDefaults();
    }
}
