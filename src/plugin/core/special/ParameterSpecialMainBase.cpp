#include "plugin/core/special/ParameterSpecialMainBase.h"

#include "core/text/TextUtilities.h"

void ParameterSpecialMainBase::SetValue01(int index, double value01, bool silent)
{
    const YLockGuard guard = LockOwner();
    if (IsIndex(index) && HasSetting(index))
        WriteSetting(index, SettingFrom01(index, value01), silent);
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

YString ParameterSpecialMainBase::GetValueNameFrom01(int index, double value01) const
{
    if (!IsIndex(index) || !HasSetting(index))
        return {};
    return FormatSetting(GetScale(index), SettingFrom01(index, value01));
}

double ParameterSpecialMainBase::ParseValueName(int index, const YString& text) const
{
    return IsIndex(index) ? SettingTo01(GetScale(index), ParseSetting(GetScale(index), text)) : 0.0;
}

void ParameterSpecialMainBase::KeepFreshSettings()
{
    freshSettings_.clear();
    for (int index = 0; index < GetCount(); ++index)
        freshSettings_.push_back(HasSetting(index) ? std::optional(ReadSetting(index)) : std::nullopt);
}

double ParameterSpecialMainBase::SettingFrom01(int index, double value01) const
{
    const YSettingScale scale = GetScale(index);
    const std::optional<double> fresh = index < std::ssize(freshSettings_) ? freshSettings_[index] : std::nullopt;
    return fresh && IsDefaultPosition(value01, SettingTo01(scale, *fresh)) ? *fresh : ::SettingFrom01(scale, value01);
}
