/*
 * Drives several parameters from one value of 0..1 and turns that value into text and back. Edits
 * store the value or, for switches and triggers, start a stroke; Apply() and AdvanceSwitch() then
 * both go through Drive(), which hands the value or the stroke's position to the banks or to the
 * range mapping. Typed text is searched backwards through the first target: among banks or by
 * bisection, then by comparing texts. Two flags end the loops that arise when a target leads back
 * to this value. Nested calls take the lock again, so it has to be re-entrant.
 */
#include "plugin/modulators/multiparameters/YMultiParameter.h"

#include "plugin/core/automation/YAudioPluginAutomation.h"
#include "plugin/core/parameters/ParameterText.h"
#include "plugin/modulators/ReentryGuard.h"
#include "plugin/modulators/SettingStorage.h"
#include "values/text/ValueText.h"

#include <algorithm>
#include <cmath>

namespace
{
// In Normal mode 0.5 becomes a source of 0, which leaves an unshaped up-and-down target at its own
// value.
constexpr double kDefaultValue = 0.5;

/// From here on a value or a glide's position counts as "on".
constexpr double kOnThreshold = 0.5;
} // namespace

YMultiParameter::YMultiParameter(YModulationOwner& owner, int index) : YParameterToEditContainer(owner, index)
{
    enabled.SetSwitch({.name = "Enabled"});
    value.SetReal({.name = "MultiParameter " + YString::FromInt(index + 1),
                   .defaultValue = kDefaultValue,
                   .text = ConvertValueText,
                   .flags = {.randomizable = false}});
    value.textOwner = this;
    switchTime.SetReal({.name = "Switch time",
                        .maximum = 60.0,
                        .defaultValue = 1.0,
                        .curve = YParameterCurve::Square,
                        .text = ParameterTextMs,
                        .flags = {.randomizable = false}});
    for (int subValue = 0; subValue < YParameterToEdit::kSubValueCount; ++subValue)
        targets_.First().GetSubValue(subValue).flags.randomizable = false;
}

void YMultiParameter::ResetToDefaults()
{
    const YLockGuard guard(GetLock());
    ResetTargets();
    name = {};
    group = {};
    info = {};
    value.real.defaultValue = kDefaultValue;
    ResetSettings(std::array{&enabled, &value, &switchTime});
    mode = YMultiParameterMode::Normal;
    valueMode = YMultiParameterValueMode::Percents;
    bankCount = kDefaultBankCount;
    isMoving_ = false;
    position_ = 0.0;
}

void YMultiParameter::CopyFrom(const YMultiParameter& other)
{
    if (&other == this)
        return;

    const YLockGuard guard(GetLock());
    CopyTargetsFrom(other);
    name = other.name;
    group = other.group;
    info = other.info;
    enabled.toggle = other.enabled.toggle;
    value.real = other.value.real;
    switchTime.real = other.switchTime.real;
    mode = other.mode;
    valueMode = other.valueMode;
    bankCount = other.bankCount;
    sampleRate_ = other.sampleRate_;
    isMoving_ = other.isMoving_;
    position_ = other.position_;
    direction_ = other.direction_;
}

void YMultiParameter::Serialize(YXMLArchive archive)
{
    const YLockGuard guard(GetLock());
    archive.Attribute("Name", name, {});
    SerializeSetting(archive, "Enabled", enabled);
    archive.Attribute("Group", group, {});
    archive.Attribute("Info", info, {});
    SerializeMode(archive, "Mode", mode);
    SerializeMode(archive, "ValueMode", valueMode);
    SerializeSetting(archive, "SwitchTime", switchTime);
    archive.Attribute("DefaultValue", value.real.defaultValue, kDefaultValue);
    if (archive.IsLoading() && archive.GetItem().HasAttribute("Value"))
        value.real.value = value.real.defaultValue; // what a number that is not finite gives
    archive.Attribute("Value", value.real.value);
    // The mode has to be loaded by now, since it decides whether the bank count and the bank
    // tables are part of the element.
    const bool hasBanks = mode == YMultiParameterMode::Banks;
    if (hasBanks)
        archive.Attribute("BankCount", bankCount, kDefaultBankCount);

    if (archive.IsLoading())
    {
        value.ClampValue();
        value.real.defaultValue = ClampTo01(value.real.defaultValue);
        // GetBankCount() clamps, so this writes the limit back: a stored 40 becomes 32, and 0
        // becomes 1.
        bankCount = GetBankCount();
        learning_ = false;
        isMoving_ = false;
        // A switch loads at rest at the end that its value asks for: 0.7 gives position 1, 0.3
        // gives 0. Without this FollowValue() could see a difference and start a stroke.
        position_ = value.real.value >= kOnThreshold ? 1.0 : 0.0;
    }

    SerializeTargets(archive, [&](YMultiParameterParameter& target, YXMLArchive element) {
        target.Serialize(element, GetPlugin(), hasBanks ? GetBankCount() : 0);
    });
}

void YMultiParameter::CloseEditor()
{
    GetOwner().CloseMultiParameterEditor(GetIndex());
}

int YMultiParameter::GetBankCount() const noexcept
{
    return std::clamp(bankCount, 1, YMultiParameterParameter::kMaxBankCount);
}

void YMultiParameter::Apply(bool sendAutomation)
{
    const YLockGuard guard(GetLock());
    Drive(nullptr);
    if (sendAutomation && value.adapter != nullptr)
        value.adapter->SendAllAutomation();
}

void YMultiParameter::Drive(const YTargetGlide* glide)
{
    const YLockGuard guard(GetLock());
    // The flag is a plain bool, so it is raised only once the lock is held. A nested call, from a
    // target that is this value or leads back to it, returns below and the chain ends.
    const ReentryGuard applying(isApplying_);
    if (applying.IsNested() || IsLearning())
        return;

    // During a stroke a switch's value already stands at its end while position_ is still under
    // way, so the targets follow the position.
    const double source = IsSwitchOrTrigger() ? position_ : value.GetReal();
    if (mode == YMultiParameterMode::Banks)
        DriveBanks(source);
    else
    {
        ApplyTargetSubParameters();
        DriveTargets(source * 2.0 - 1.0, glide);
    }
}

void YMultiParameter::DriveBanks(double source)
{
    for (int position = 0; position < targets_.GetCount(); ++position)
    {
        if (const YMultiParameterParameter& target = targets_[position]; target.IsActive())
            GetPlugin().SetParameter(target.parameterIndex, target.GetBankValue(source, bankCount));
    }
}

// Switches and triggers

bool YMultiParameter::IsSwitchOrTrigger() const noexcept
{
    return mode == YMultiParameterMode::Switch || mode == YMultiParameterMode::Trigger;
}

bool YMultiParameter::IsOn() const noexcept
{
    // In mid-stroke the direction decides: rising at 0.2 counts as on, falling at 0.8 as off.
    return mode == YMultiParameterMode::Switch && (isMoving_ ? direction_ > 0.0 : position_ >= kOnThreshold);
}

void YMultiParameter::Toggle()
{
    const YLockGuard guard(GetLock());
    // At rest the stroke heads for the far end. In mid-stroke a switch turns round where it
    // stands, while a trigger, even on its way down, rises again.
    if (!isMoving_)
        direction_ = position_ < kOnThreshold ? 1.0 : -1.0;
    else if (mode == YMultiParameterMode::Switch)
        direction_ = -direction_;
    else
        direction_ = 1.0;

    // Has to be set before IsOn(), which looks at the direction only while moving. For a trigger
    // IsOn() is false, so the next line returns its value to 0.
    isMoving_ = true;
    value.real.value = IsOn() ? 1.0 : 0.0;
}

void YMultiParameter::FollowValue()
{
    const YLockGuard guard(GetLock());
    // A trigger's IsOn() stays false, so a value of 0.5 or more fires it.
    if (IsSwitchOrTrigger() && (value.GetReal() >= kOnThreshold) != IsOn())
        Toggle();
}

bool YMultiParameter::TakeEditedValue(double edited)
{
    const YLockGuard guard(GetLock());
    if (IsSwitchOrTrigger())
    {
        if ((edited >= kOnThreshold) == IsOn())
            return false;
        Toggle();
        return true;
    }
    const double before = value.GetReal();
    value.SetEditorValue(edited);
    return value.GetReal() != before;
}

void YMultiParameter::AdvanceSwitch(const YHostBlockCount& block)
{
    const YLockGuard guard(GetLock());
    const int frames = block.piece;
    // The piece is taken before the early return, so that glide_ keeps step with the host's block
    // even while no stroke runs.
    glide_.TakePiece(block);
    if (!IsGliding())
        return;

    // The step is the piece's share of a stroke: 480 frames at 48000 Hz with a switch time of 1 s
    // move the position by 0.01. The lower limit keeps a switch time or sample rate of 0 from
    // dividing by zero; any overshoot is cut off below.
    position_ += direction_ / std::max(switchTime.GetReal() * sampleRate_, kNegligible) * frames;
    if (position_ < 0.0)
    {
        position_ = 0.0;
        isMoving_ = false;
    }
    else if (position_ > 1.0)
    {
        position_ = 1.0;
        if (mode == YMultiParameterMode::Trigger)
            direction_ = -1.0;
        else
            isMoving_ = false;
    }
    Drive(&glide_);
}

// Text

double YMultiParameter::GetFirstTargetValue(double source)
{
    const YLockGuard guard(GetLock());
    if (mode == YMultiParameterMode::Banks)
        return source;

    YMultiParameterParameter& first = targets_.First();
    return first.MapSource(source * 2.0 - 1.0, first);
}

bool YMultiParameter::UsesFirstParameterText() const
{
    // Tests the index and not IsActive(), so a disabled first target still lends its text.
    return valueMode == YMultiParameterValueMode::ByFirstParameter && targets_.First().parameterIndex >= 0;
}

YString YMultiParameter::GetValueText()
{
    const YLockGuard guard(GetLock());
    if (!UsesFirstParameterText())
        return FormatPlainValue(value.real.value);
    return GetPlugin().GetParameterValueName(targets_.First().parameterIndex);
}

YString YMultiParameter::FormatValue(double source)
{
    const YLockGuard guard(GetLock());
    // If the first target is this value, its text is asked for again through ConvertValueText().
    // The nested call gives the plain text and ends the loop.
    const ReentryGuard conversion(isConvertingText_);
    if (conversion.IsNested() || !UsesFirstParameterText())
        return FormatPlainValue(source);

    const YMultiParameterParameter& first = targets_.First();
    const bool hasBanks = mode == YMultiParameterMode::Banks;
    const double position = hasBanks ? first.GetBankValue(source, bankCount) : GetFirstTargetValue(source);
    return GetPlugin().GetParameterValueNameFrom01(first.parameterIndex, position);
}

YString YMultiParameter::FormatPlainValue(double source) const
{
    // Banks count from 1: with four of them 0 shows as bank 1, 0.5 as 2.5 and 1 as bank 4.
    if (mode == YMultiParameterMode::Banks)
        return YString::FromDouble((GetBankCount() - 1) * source + 1.0, 2);
    return FormatPercent(source);
}

std::optional<double> YMultiParameter::ParseValue(const YString& text)
{
    const YLockGuard guard(GetLock());
    const ReentryGuard conversion(isConvertingText_);
    if (conversion.IsNested() || !UsesFirstParameterText())
        return ParsePlainValue(text);

    const double wanted = GetPlugin().ParseParameterValueName(targets_.First().parameterIndex, text);
    const std::optional<double> reached =
        mode == YMultiParameterMode::Banks ? FindValueAmongBanks(wanted) : FindMultiParameterValue(wanted);
    return reached ? reached : FindValueShowing(wanted);
}

std::optional<double> YMultiParameter::ParsePlainValue(const YString& text) const
{
    const std::optional<double> number = ParseFiniteNumber(text);
    if (!number)
        return std::nullopt;
    if (mode != YMultiParameterMode::Banks)
        return ClampTo01(*number * 0.01);
    // With four banks a typed 2 gives 1/3, and a typed 9 is held at 1. A single bank has no span
    // to divide by and gives 0.
    return GetBankCount() > 1 ? ClampTo01((*number - 1.0) / (GetBankCount() - 1)) : 0.0;
}

std::optional<double> YMultiParameter::FindValueAmongBanks(double wanted) const
{
    // Banks hold single precision, so a bank's own value would otherwise lie just beside it.
    const auto position = static_cast<float>(wanted);
    const auto& banks = targets_.First().bankValues;
    // The first pair that encloses the position wins. With banks 0, 0.5, 0.25 and 1, a wanted 0.4
    // lies at 0.8 of the first pair and gives 0.8 / 3, about 0.267. A single bank has no pair and
    // gives nothing.
    for (int bank = 1; bank < GetBankCount(); ++bank)
    {
        const float from = banks[bank - 1];
        const float to = banks[bank];
        if (position >= std::min(from, to) && position <= std::max(from, to))
        {
            // Two equal banks would divide by zero, and the clamp takes up what the rounding to
            // float let through.
            const double share = from == to ? 0.0 : ClampTo01((wanted - from) / (static_cast<double>(to) - from));
            return (bank - 1 + share) / (GetBankCount() - 1);
        }
    }
    return std::nullopt;
}

// A bisection that follows the wanted position to either side, so falling mappings are searched too.
std::optional<double> YMultiParameter::FindMultiParameterValue(double wanted)
{
    constexpr int kMaxHalvings = 64;
    constexpr double kSearchTolerance = 1e-10;
    constexpr double kAcceptedError = 1e-8;

    double low = 0.0;
    double high = 1.0;
    double atLow = GetFirstTargetValue(low);
    for (int halving = 0; halving < kMaxHalvings && std::abs(atLow - wanted) > kSearchTolerance; ++halving)
    {
        const double middle = (low + high) * 0.5;
        const double atMiddle = GetFirstTargetValue(middle);
        // Low moves up while the middle lies on its side of the wanted position. For a target that
        // maps 0..1 onto itself, a wanted 0.25 first brings high to 0.5 and then low to 0.25,
        // where the loop ends.
        if ((wanted > atLow) != (atMiddle > wanted))
        {
            low = middle;
            atLow = atMiddle;
        }
        else
            high = middle;
    }
    return std::abs(atLow - wanted) < kAcceptedError ? std::optional(low) : std::nullopt;
}

// A target that moves in steps, or whose text is rounded, shows at the end of its range a text whose own value may lie
// beyond that end: the step that the end falls in, or "-55.9 dB" for -55.94 dB. Such a text means that end.
std::optional<double> YMultiParameter::FindValueShowing(double wanted)
{
    const YMultiParameterParameter& first = targets_.First();
    // The parameter itself writes the wanted position, so both sides of the comparison below have
    // the same format, however the text was typed.
    const YString wantedText = GetPlugin().GetParameterValueNameFrom01(first.parameterIndex, wanted);
    // The values at which the first target turns: each bank, or the two ends.
    const bool hasBanks = mode == YMultiParameterMode::Banks;
    const int turns = hasBanks ? GetBankCount() : 2;
    std::optional<double> nearest;
    double nearestDistance = 0.0;
    for (int turn = 0; turn < turns; ++turn)
    {
        const double source = turns > 1 ? static_cast<double>(turn) / (turns - 1) : 0.0;
        const double position = hasBanks ? first.GetBankValue(source, bankCount) : GetFirstTargetValue(source);
        const double distance = std::abs(position - wanted);
        if ((!nearest || distance < nearestDistance) &&
            GetPlugin().GetParameterValueNameFrom01(first.parameterIndex, position) == wantedText)
        {
            nearest = source;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void YMultiParameter::SetValueFromText(const YString& text)
{
    const YLockGuard guard(GetLock());
    if (const std::optional<double> typed = ParseValue(text))
    {
        value.real.value = *typed;
        Apply(true);
    }
}

// Serves both directions: an empty text asks for the value's text, and any other is parsed into
// `value`, which keeps its old number if parsing fails.
YString YMultiParameter::ConvertValueText(const YParameterDescription& setting, double& value, const YString& text)
{
    auto& self = static_cast<YMultiParameter&>(*setting.textOwner);
    if (text.IsEmpty())
        return self.FormatValue(value);
    value = self.ParseValue(text).value_or(value);
    return {};
}
