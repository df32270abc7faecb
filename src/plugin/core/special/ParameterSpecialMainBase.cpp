/*
 * Maps between a host's 0..1 positions or texts and settings in their own units, using the scale
 * that the derived block gives for each index. The public calls check the index first, so the
 * private virtual functions can rely on a valid one, and a setting that is absent reads as 0 or as
 * an empty text.
 */
#include "plugin/core/special/ParameterSpecialMainBase.h"

#include "core/text/TextUtilities.h"

void ParameterSpecialMainBase::SetPosition(int index, const YPosition& position, bool silent)
{
    // Taken before HasSetting(), so that the check and the write see the same state of the value.
    const YLockGuard guard = LockOwner();
    if (IsIndex(index) && HasSetting(index))
        WriteSetting(index, SettingAt(index, position), silent);
}

double ParameterSpecialMainBase::GetValue01(int index) const
{
    return IsIndex(index) && HasSetting(index) ? SettingTo01(GetScale(index), ReadSetting(index)) : 0.0;
}

YNumberView ParameterSpecialMainBase::GetValueSource(int index) const
{
    return IsIndex(index) ? GetSettingSource(index) : YNumberView();
}

YString ParameterSpecialMainBase::GetName(int index) const
{
    return IsIndex(index) ? GetSettingName(index) : YString();
}

YString ParameterSpecialMainBase::GetGroupName(int) const
{
    return JoinWithDash(groupName, recordName);
}

YString ParameterSpecialMainBase::GetValueName(int index) const
{
    return IsIndex(index) && HasSetting(index) ? FormatSetting(GetScale(index), ReadSetting(index)) : YString();
}

YString ParameterSpecialMainBase::GetValueNameAt(int index, const YPosition& position) const
{
    if (!IsIndex(index) || !HasSetting(index))
        return {};
    return FormatSetting(GetScale(index), SettingAt(index, position));
}

double ParameterSpecialMainBase::ParseValueName(int index, const YString& text) const
{
    return IsIndex(index) ? SettingTo01(GetScale(index), ParseSetting(GetScale(index), text)) : 0.0;
}

void ParameterSpecialMainBase::KeepFreshSettings()
{
    freshSettings_.clear();
    // An absent setting still takes a slot, which keeps the list aligned with the indices.
    for (int index = 0; index < GetCount(); ++index)
        freshSettings_.push_back(HasSetting(index) ? std::optional(ReadSetting(index)) : std::nullopt);
}

double ParameterSpecialMainBase::SettingAt(int index, const YPosition& position) const
{
    const YSettingScale scale = GetScale(index);
    const auto setting = [scale](double value01) { return SettingFrom01(scale, value01); };
    // The list is empty until KeepFreshSettings() has run, and the default's position then stands
    // in.
    const std::optional<double> fresh = index < std::ssize(freshSettings_) ? freshSettings_[index] : std::nullopt;
    return position.ToValue(setting, fresh.value_or(setting(GetDefaultValue01(index))));
}
