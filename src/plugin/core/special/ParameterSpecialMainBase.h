#pragma once

#include "plugin/core/automation/YAutomationAdapter.h"
#include "plugin/core/special/SettingScale.h"

#include <optional>
#include <vector>

/// Shows the settings of a composite value, such as a signal generator, as a block of parameters. The value is owned
/// and edited elsewhere.
///
/// ParameterSpecialBase and ParameterSpecialBaseCustom say who hears of a change. The templates over them describe
/// each setting in its own unit, and this class does the mapping and the texts.
class ParameterSpecialMainBase : public YAutomationAdapter
{
public:
    double GetValue01(int index) const override;
    YNumberView GetValueSource(int index) const final;
    YString GetName(int index) const final;

    /// The group name and `recordName`, with " - " between them.
    YString GetGroupName(int index) const override;

    YString GetValueName(int index) const final;
    double ParseValueName(int index, const YString& text) const final;

    YString recordName;

protected:
    using YAutomationAdapter::YAutomationAdapter;

    bool IsIndex(int index) const noexcept { return index >= 0 && index < GetCount(); }

    void KeepFreshSettings() override;

    /// Tells of a change, under the processing lock.
    virtual void Notify(bool silent) = 0;

private:
    /// A NaN counts as 0.
    void SetPosition(int index, const YPosition& position, bool silent) final;
    YString GetValueNameAt(int index, const YPosition& position) const final;

    // These get only indices of the block.
    virtual YString GetSettingName(int index) const = 0;
    virtual YSettingScale GetScale(int index) const = 0;

    /// Whether the value has that setting just now. Only then is it read or written.
    virtual bool HasSetting(int /*index*/) const { return true; }

    virtual double ReadSetting(int index) const = 0;

    /// Where ReadSetting() finds the setting, for a value that always has it in the same place and scale; otherwise
    /// empty.
    virtual YNumberView GetSettingSource(int /*index*/) const { return {}; }

    /// Stores it and calls Notify().
    virtual void WriteSetting(int index, double setting, bool silent) = 0;

    /// The setting that `position` stands for: a fresh instance's where it stands for the default, and where the value
    /// had no such setting then, the one at the default's position.
    double SettingAt(int index, const YPosition& position) const;

    std::vector<std::optional<double>> freshSettings_; ///< by index; none where the value had no such setting
};
