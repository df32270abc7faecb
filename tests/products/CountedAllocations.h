#pragma once

#include "support/TestSignals.h"

#include <cstdint>

class ProductRig;

// The products' test program replaces operator new so that a test can count what one thread allocates, as the audio
// thread must not in steady state. Only the thread that counts is counted.

void StartCountingAllocations() noexcept;
/// The allocations of this thread since StartCountingAllocations().
int StopCountingAllocations() noexcept;

/// Has this thread's allocations fail from its construction until its destruction, as `new` fails on a machine whose
/// memory is spent, once they come to more than `bytes` together: a host that cannot give what a product asks for.
/// What is freed meanwhile is not given back. One at a time.
class AllocationBudget
{
public:
    explicit AllocationBudget(std::int64_t bytes) noexcept;
    ~AllocationBudget();
    AllocationBudget(const AllocationBudget&) = delete;
    AllocationBudget& operator=(const AllocationBudget&) = delete;
};

/// The allocations that `run` makes on this thread.
template <typename Run>
int AllocationsOf(Run&& run)
{
    StartCountingAllocations();
    run();
    return StopCountingAllocations();
}

/// Plays a block of a 100 Hz tone on both channels through a rig, again and again, as a host's audio thread does.
class CountedBlocks
{
public:
    static constexpr int kBlock = 512;

    /// At the rate that the rig was prepared for, `peak` high, in blocks of `frames`.
    CountedBlocks(double sampleRate, double peak, int frames = kBlock);

    /// The allocations of `blocks` blocks.
    int Play(ProductRig& rig, int blocks);

private:
    int frames_;
    sound::Signal tone_;
    sound::Signal left_;
    sound::Signal right_;
};
