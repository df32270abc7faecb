#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

/// The edit controller's side of the parameter values: what the host has set through it, answered back until the
/// processor has taken the change in. A host sends each change both to the controller and, in the parameter queue of
/// a later block, to the processor; from the end of the block after a change the processor's value holds again, so
/// the two agree. A value that the plug-in changes itself holds at once.
///
/// Slots are numbered by the caller, from 0 to the count given. Set(), Answer() and Forget() may come from any thread
/// but the audio thread's; BeginBlock() and EndBlock() come from that one. No call waits or allocates.
class YControllerValues
{
public:
    explicit YControllerValues(int slotCount);

    /// The host has set `value01` through the controller.
    void Set(int slot, double value01) noexcept;

    /// The plug-in has changed the value itself, and its own value is the one to answer.
    void Forget(int slot) noexcept;

    /// The host's value while the processor has not finished the block that brings it, else `processorValue`.
    double Answer(int slot, double processorValue) const noexcept;

    /// The last value that the host has set, or 0; for a slot that the processor keeps no value of.
    double GetLastSet(int slot) const noexcept;

    void BeginBlock() noexcept { started_.fetch_add(1, std::memory_order_acq_rel); }
    void EndBlock() noexcept { finished_.fetch_add(1, std::memory_order_acq_rel); }

private:
    struct Entry
    {
        std::atomic<double> value = 0.0;
        std::atomic<std::uint64_t> heldUntil = 0; ///< the count of finished blocks from which the processor holds
    };

    bool IsSlot(int slot) const noexcept { return slot >= 0 && slot < slotCount_; }

    int slotCount_;
    std::unique_ptr<Entry[]> entries_;
    std::atomic<std::uint64_t> started_ = 0;
    std::atomic<std::uint64_t> finished_ = 0;
};
