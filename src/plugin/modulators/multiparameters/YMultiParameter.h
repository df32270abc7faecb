#pragma once

#include "plugin/modulators/targets/YParameterToEditContainer.h"

#include <optional>

enum class YMultiParameterMode : std::int32_t
{
    Normal,  ///< the value sweeps each target's range
    Switch,  ///< the value is on or off, and the targets glide to that end of their ranges
    Trigger, ///< a value that is on makes them glide up and back down, and returns to 0 at once
    Banks    ///< the value moves through stored positions of the targets
};

/// How a multiparameter's value is shown and typed.
enum class YMultiParameterValueMode : std::int32_t
{
    Percents, ///< or, with banks, their numbers from 1
    ByFirstParameter
};

template <>
inline constexpr auto kEnumNames<YMultiParameterMode> = EnumNames("Normal", "Switch", "Trigger", "Banks");

template <>
inline constexpr auto kEnumNames<YMultiParameterValueMode> = EnumNames("Percents", "By first parameter");

/// One automatable value that drives several parameters at once.
///
/// The processing lock guards the settings. All operations but the plain getters take it themselves.
class YMultiParameter final : public YParameterToEditContainer<YMultiParameterParameter>
{
public:
    YString name;  ///< the user's; may be empty
    YString group; ///< the title of its box among the named multiparameters
    YString info;  ///< the help of its control there

    YParameterDescription enabled; ///< only stored: it has no effect
    YParameterDescription value;   ///< 0..1; call Apply() after changing it
    YMultiParameterMode mode = YMultiParameterMode::Normal;
    YMultiParameterValueMode valueMode = YMultiParameterValueMode::Percents;
    YParameterDescription switchTime;  ///< seconds for one stroke of a glide
    int bankCount = kDefaultBankCount; ///< 1..32

    YMultiParameter(YModulationOwner& owner, int index);

    /// Leaves one disabled target.
    void ResetToDefaults();

    /// Takes the other's settings, targets and glide; the index and the host parameters stay.
    void CopyFrom(const YMultiParameter& other);

    /// Loading clamps every number, and ends learning and any glide. It drives no target.
    void Serialize(YXMLArchive archive);

    /// Sets the targets' parameters, unless learning. With `sendAutomation` the host is told the value as well.
    void Apply(bool sendAutomation);

    // Switches and triggers

    bool IsSwitchOrTrigger() const noexcept;

    /// Whether a switch is on or on its way there. A trigger never is.
    bool IsOn() const noexcept;
    bool IsGliding() const noexcept { return isMoving_ && !IsLearning(); }
    double GetSwitchPosition() const noexcept { return position_; }

    /// What a click does: starts a glide or turns it round, and sets the value to match.
    void Toggle();

    /// Toggles if the value asks for another state than the present one.
    void FollowValue();

    /// An editor's value: a switch or a trigger toggles where it asks for another state than the present one, as a
    /// click does, and any other mode takes it. Whether anything changed. Apply() follows.
    bool TakeEditedValue(double edited);

    void SetSampleRate(double sampleRate) noexcept { sampleRate_ = sampleRate; }

    /// Once for each of the host's blocks, before its first piece: where a setting changed since the last one, the
    /// targets that a switch's stroke drives glide across the block to where the settings now drive them.
    void BeginHostBlock() noexcept { BeginGlideIfChanged(); }

    /// Moves a glide on over the piece under way in `block` and drives the targets.
    void AdvanceSwitch(const YHostBlockCount& block);

    // Text

    /// The position that a value gives the first target, enabled or not. With banks it is the value itself.
    double GetFirstTargetValue(double source);

    /// The text of the present value; by the first parameter, that parameter's own present text.
    YString GetValueText();

    /// The text of any value.
    YString FormatValue(double source);

    /// The value that a text stands for, or nothing if the first target cannot reach it.
    std::optional<double> ParseValue(const YString& text);

    /// Takes a typed value, applies it and tells the host.
    void SetValueFromText(const YString& text);

private:
    static constexpr int kDefaultBankCount = 4;

    static YString ConvertValueText(const YParameterDescription& setting, double& value, const YString& text);

    void CloseEditor() override;
    int GetBankCount() const noexcept;
    void DriveBanks(double source);
    /// What Apply() does apart from telling the host; `glide` as in DriveTargets().
    void Drive(const YTargetGlide* glide);
    bool UsesFirstParameterText() const;
    YString FormatPlainValue(double source) const;
    std::optional<double> ParsePlainValue(const YString& text) const;
    std::optional<double> FindValueAmongBanks(double wanted) const;
    std::optional<double> FindMultiParameterValue(double wanted);
    std::optional<double> FindValueShowing(double wanted);

    double sampleRate_ = 0.0;
    bool isMoving_ = false;
    double position_ = 0.0;  ///< of the glide, 0..1
    double direction_ = 1.0; ///< +1 or -1

    // A target may be the multiparameter's own value, or lead back to it.
    bool isApplying_ = false;
    bool isConvertingText_ = false;
};
