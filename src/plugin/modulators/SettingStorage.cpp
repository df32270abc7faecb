/*
 * Carries parameter values to and from XML attributes, the archive deciding the direction, and
 * puts them back to their defaults.
 */
#include "plugin/modulators/SettingStorage.h"

#include "plugin/core/parameters/YParameterDescription.h"

void SerializeSetting(YXMLArchive archive, const YString& name, YParameterDescription& setting)
{
    if (setting.kind == YParameterKind::Switch)
        archive.Attribute(name, setting.toggle.value, setting.toggle.defaultValue);
    else if (setting.kind == YParameterKind::Integer)
        archive.Attribute(name, setting.integer.value, setting.integer.defaultValue);
    else
        archive.Attribute(name, setting.real.value, setting.real.defaultValue);

    // Stored text may hold a number outside the range, so the clamp follows the load.
    if (archive.IsLoading())
        setting.ClampValue();
}

void SerializeSetting(YXMLArchive archive, const YString& name, YParameterDescription& setting, double whenAbsent)
{
    archive.Attribute(name, setting.real.value, whenAbsent);
    if (archive.IsLoading())
        setting.ClampValue();
}

void ResetSettings(std::span<YParameterDescription* const> settings) noexcept
{
    for (YParameterDescription* setting : settings)
    {
        // Resets all three values without asking for the kind, since SerializeSetting() reads only
        // the one that the kind selects.
        setting->real.value = setting->real.defaultValue;
        setting->integer.value = setting->integer.defaultValue;
        setting->toggle.value = setting->toggle.defaultValue;
    }
}
