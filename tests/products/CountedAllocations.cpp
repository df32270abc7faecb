#include "CountedAllocations.h"

#include "plugin/core/processing/ChannelTable.h"
#include "support/plugin/shell/ProductRig.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace
{
/// Whether this thread counts what it allocates, and how much it has since it began.
thread_local bool counting = false;
thread_local int allocations = 0;
/// What this thread may still allocate under an AllocationBudget, in bytes; none where it is negative.
thread_local std::int64_t budgetLeft = -1;
} // namespace

AllocationBudget::AllocationBudget(std::int64_t bytes) noexcept
{
    budgetLeft = std::max<std::int64_t>(bytes, 0);
}

AllocationBudget::~AllocationBudget()
{
    budgetLeft = -1;
}

void StartCountingAllocations() noexcept
{
    allocations = 0;
    counting = true;
}

int StopCountingAllocations() noexcept
{
    counting = false;
    return allocations;
}

// Replaced for the whole test program; only the thread that counts is counted. The compiler takes the free() of a
// replaced delete for one of memory that the standard new gave.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace
{
void* Allocate(std::size_t size) noexcept
{
    if (budgetLeft >= 0)
    {
        if (size > static_cast<std::uint64_t>(budgetLeft))
            return nullptr;
        budgetLeft -= static_cast<std::int64_t>(size);
    }
    if (counting)
        ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateOrThrow(std::size_t size)
{
    if (void* memory = Allocate(size))
        return memory;
    throw std::bad_alloc();
}
} // namespace

// Every form but the aligned ones, which keep the library's, so that each memory is freed as it was taken.
void* operator new(std::size_t size)
{
    return AllocateOrThrow(size);
}

void* operator new[](std::size_t size)
{
    return AllocateOrThrow(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

CountedBlocks::CountedBlocks(double sampleRate, double peak, int frames)
    : frames_(frames), tone_(sound::Sine(100.0, sampleRate, frames, peak)), left_(frames), right_(frames)
{
}

int CountedBlocks::Play(ProductRig& rig, int blocks)
{
    return AllocationsOf([&] {
        for (int block = 0; block < blocks; ++block)
        {
            const std::array<const float*, kChannelSlotCount> inputs{&tone_[0], &tone_[0]};
            const YChannelTable outputs{&left_[0], &right_[0]};
            rig->ProcessAudio(inputs.data(), outputs.data(), frames_);
        }
    });
}
