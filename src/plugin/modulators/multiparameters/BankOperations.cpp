/*
 * Rearranges and fills the banks of a multiparameter, where a bank is one index into the stored
 * values of all its targets. An operation that reorders banks applies the same order to every
 * target, so values that belong together stay together. The functions that change banks hold the
 * multiparameter's lock while they work; GetBankPosition() takes none.
 */
#include "plugin/modulators/multiparameters/BankOperations.h"

#include "core/threads/YLockGuard.h"
#include "plugin/core/automation/YAudioPluginAutomation.h"
#include "plugin/modulators/multiparameters/YMultiParameter.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr int kLastBank = YMultiParameterParameter::kMaxBankCount - 1;

int UsedBanks(const YMultiParameter& multiParameter)
{
    return std::clamp(multiParameter.bankCount, 1, YMultiParameterParameter::kMaxBankCount);
}
} // namespace

double GetBankPosition(const YMultiParameter& multiParameter, int bank)
{
    // One bank is a single position, which the bank page never offers: its count starts at 2.
    const int count = UsedBanks(multiParameter);
    // With five banks, bank 2 lies at 2 / 4 = 0.5. A bank outside the used ones gets the position
    // of the nearest end.
    return count > 1 ? std::clamp(bank, 0, count - 1) / static_cast<double>(count - 1) : 0.0;
}

void SortBanks(YMultiParameter& multiParameter, int keyTarget, bool descending)
{
    const YLockGuard guard(multiParameter.GetLock());
    // Checked under the lock, so that the target count cannot change between the check and its use
    // by another holder of that lock.
    if (keyTarget < 0 || keyTarget >= multiParameter.GetTargetCount())
        return;

    // The banks' order by the key target's values, which the other targets follow.
    const int count = UsedBanks(multiParameter);
    // A reference into a target that is rewritten below, so the sort has to finish before the
    // first value moves.
    const auto& keys = multiParameter.GetTarget(keyTarget).bankValues;
    std::vector<int> order(static_cast<std::size_t>(count));
    for (int bank = 0; bank < count; ++bank)
        order[static_cast<std::size_t>(bank)] = bank;
    // Banks with equal keys keep their order in both directions, because descending swaps the
    // comparison instead of reversing the result. Keys of 0.7, 0.2 and 0.5 give the ascending
    // order 1, 2, 0.
    std::ranges::stable_sort(order, [&](int left, int right) {
        const auto at = [&](int bank) { return keys[static_cast<std::size_t>(bank)]; };
        return descending ? at(left) > at(right) : at(left) < at(right);
    });

    for (int position = 0; position < multiParameter.GetTargetCount(); ++position)
    {
        auto& banks = multiParameter.GetTarget(position).bankValues;
        // The copy is needed because a bank may be overwritten before its old value is fetched.
        const auto before = banks;
        for (int bank = 0; bank < count; ++bank)
            banks[static_cast<std::size_t>(bank)] = before[static_cast<std::size_t>(order[bank])];
    }
}

void ReverseBanks(YMultiParameter& multiParameter)
{
    const YLockGuard guard(multiParameter.GetLock());
    const int count = UsedBanks(multiParameter);
    for (int position = 0; position < multiParameter.GetTargetCount(); ++position)
    {
        auto& banks = multiParameter.GetTarget(position).bankValues;
        // Banks beyond the used count stay where they are.
        std::reverse(banks.begin(), banks.begin() + count);
    }
}

void MoveBank(YMultiParameter& multiParameter, int from, int to)
{
    // The clamp goes by the highest possible bank, not the used count, so a bank can also move
    // into or out of the unused ones.
    from = std::clamp(from, 0, kLastBank);
    to = std::clamp(to, 0, kLastBank);
    const YLockGuard guard(multiParameter.GetLock());
    for (int position = 0; position < multiParameter.GetTargetCount(); ++position)
    {
        auto& banks = multiParameter.GetTarget(position).bankValues;
        // The banks between close the gap by one place: moving 1 to 3 turns A B C D into A C D B,
        // and moving 3 to 1 gives A D B C. Equal indices rotate nothing.
        if (from < to)
            std::rotate(banks.begin() + from, banks.begin() + from + 1, banks.begin() + to + 1);
        else
            std::rotate(banks.begin() + to, banks.begin() + from, banks.begin() + from + 1);
    }
}

void SaveBank(YMultiParameter& multiParameter, int bank)
{
    // Rejected rather than clamped, as a clamped index would overwrite a different bank.
    if (bank < 0 || bank > kLastBank)
        return;
    YAudioPluginAutomation& plugin = multiParameter.GetOwner().GetPlugin();
    const YLockGuard guard(multiParameter.GetLock());
    for (int position = 0; position < multiParameter.GetTargetCount(); ++position)
    {
        YMultiParameterParameter& target = multiParameter.GetTarget(position);
        // A target with a negative index has no parameter to read and keeps its stored value.
        if (target.parameterIndex >= 0)
            target.bankValues[static_cast<std::size_t>(bank)] =
                static_cast<float>(plugin.GetParameter(target.parameterIndex));
    }
}
