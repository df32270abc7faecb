/*
 * Gives adapters their shared behaviour: remembering fresh values as defaults, reading host
 * numbers against them, randomizing, and reporting changes to the owning plug-in. Defaults exist
 * only after KeepFreshValues() has run, and ReadPosition() depends on them. Messages go through
 * the owner, with the local index turned into its parameter number.
 */
#include "plugin/core/automation/YAutomationAdapter.h"

#include "core/diagnostics/EntryGuard.h"
#include "core/random/YRandomGenerator.h"
#include "core/text/TextUtilities.h"
#include "plugin/core/automation/YAudioPluginAutomation.h"

#include <cmath>

void YAutomationAdapter::SetValue01IfChanged(int index, double value01, bool silent)
{
    constexpr double kSmallestChange = 1e-50;
    // Far finer than the rounding of hosts: 0.5 and the next double after it already count as
    // different. A NaN fails the comparison and sets nothing.
    if (std::abs(value01 - GetValue01(index)) >= kSmallestChange)
        SetValue01(index, value01, silent);
}

double YAutomationAdapter::GetDefaultValue01(int index) const
{
    constexpr double kUnnumbered = 0.5;
    return index >= 0 && index < static_cast<int>(freshValues_.size()) ? freshValues_[index] : kUnnumbered;
}

YPosition YAutomationAdapter::ReadPosition(int index, double value01) const
{
    // The 0.5 returned for an unknown default is only a placeholder; without this check a number
    // close to it would be taken for a default.
    return YPosition(value01, KnowsDefault(index) ? std::optional(GetDefaultValue01(index)) : std::nullopt);
}

bool YAutomationAdapter::KnowsDefault(int index) const
{
    return index >= 0 && index < std::ssize(freshValues_);
}

void YAutomationAdapter::KeepFreshValues()
{
    // Later numberings must not replace the defaults with values that have moved since.
    if (!freshValues_.empty())
        return;
    freshValues_.reserve(count_);
    for (int index = 0; index < count_; ++index)
        freshValues_.push_back(GetValue01(index));
    KeepFreshSettings();
}

YString YAutomationAdapter::GetParameterID(int index) const
{
    return JoinWithDash(JoinWithDash(namePrefix, GetGroupName(index)), GetName(index));
}

double YAutomationAdapter::ParseValueName(int, const YString& text) const
{
    // Takes the text as a number already in 0..1; a kind with its own unit has to override this.
    return YString::ParseDouble(text);
}

void YAutomationAdapter::Randomize(double amount)
{
    if (!IsRandomizable())
        return;

    const YLockGuard guard = LockOwner();
    for (int index = 0; index < count_; ++index)
    {
        const double draw = YRandomGenerator::NextFraction();
        // From 0.5, an amount of 0.2 and a draw of 0.75 add 0.25 * 2 * 0.2 = 0.1, giving 0.6. The
        // values are stored silently, so the caller must have the sound and the editor follow.
        SetValue01(index, amount >= 1.0 ? draw : ClampTo01(GetValue01(index) + (draw - 0.5) * 2.0 * amount), true);
    }
}

void YAutomationAdapter::SendAutomation(int index) noexcept
{
    GuardEntry("YAudioPlugin::AutomationAdapter::SendAutomation", [&] {
        const YLockGuard guard = LockOwner();
        SendAutomationValue(index, GetValue01(index));
    });
}

void YAutomationAdapter::SendAutomationValue(int index, double value01) noexcept
{
    if (owner_ == nullptr || index < 0 || index >= count_)
        return;
    // With a first number of 12, index 3 is sent as parameter 15.
    GuardEntry("YAudioPlugin::AutomationAdapter::SendAutomationValue",
               [&] { owner_->SendAutomationToHost(firstID_ + index, value01); });
}

void YAutomationAdapter::SendAutomationValueWithChange(int index, double value01) noexcept
{
    constexpr double kNudge = 1e-10;
    // Nudges downwards except at the very bottom, so that both ends stay in range: 1 is preceded
    // by 0.9999999999, and 0 by 1e-10.
    SendAutomationValue(index, value01 > kNudge ? value01 - kNudge : value01 + kNudge);
    SendAutomationValue(index, value01);
}

void YAutomationAdapter::SendAllAutomation() noexcept
{
    for (int index = 0; index < count_; ++index)
        SendAutomation(index);
}

YLockGuard YAutomationAdapter::LockOwner() const
{
    return YLockGuard(owner_ != nullptr ? &owner_->GetProcessingLock() : nullptr);
}

void YAutomationAdapter::NeedUpdateEditor() noexcept
{
    if (owner_ != nullptr)
        owner_->NeedUpdateEditor(*this);
}
