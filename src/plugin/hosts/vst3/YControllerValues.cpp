#include "plugin/hosts/vst3/YControllerValues.h"

YControllerValues::YControllerValues(int slotCount)
    : slotCount_(slotCount > 0 ? slotCount : 0), entries_(std::make_unique<Entry[]>(slotCount_))
{
}

void YControllerValues::Set(int slot, double value01) noexcept
{
    if (!IsSlot(slot))
        return;
    // A block that is under way took its queue before this change, so it is the one after it that brings the change.
    Entry& entry = entries_[slot];
    entry.value.store(value01, std::memory_order_relaxed);
    entry.heldUntil.store(started_.load(std::memory_order_acquire) + 1, std::memory_order_release);
}

void YControllerValues::Forget(int slot) noexcept
{
    if (IsSlot(slot))
        entries_[slot].heldUntil.store(0, std::memory_order_release);
}

double YControllerValues::Answer(int slot, double processorValue) const noexcept
{
    if (!IsSlot(slot))
        return processorValue;
    const Entry& entry = entries_[slot];
    const bool held = finished_.load(std::memory_order_acquire) < entry.heldUntil.load(std::memory_order_acquire);
    return held ? entry.value.load(std::memory_order_relaxed) : processorValue;
}

double YControllerValues::GetLastSet(int slot) const noexcept
{
    return IsSlot(slot) ? entries_[slot].value.load(std::memory_order_relaxed) : 0.0;
}
