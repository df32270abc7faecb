/*
 * Keeps two shared sequences, a 32-bit one for draws and a 64-bit one for seeds, each in an atomic
 * that is made from the clock on first use. A clock set through SetSeedClock() therefore affects
 * them only if it is set before that first use.
 */
#include "core/random/YRandomGenerator.h"

#include "core/BuildSettings.h"
#include "core/time/SystemClock.h"
#include "core/time/YDateTime.h"

#include <atomic>

namespace
{
std::atomic<YSeedClock> seedClock{nullptr};

/// Made on the first draw, so that no other static object depends on the clock being ready first.
std::atomic<uint32_t>& DrawState() noexcept
{
    static std::atomic<uint32_t> state = GetTickMilliseconds();
    return state;
}

std::atomic<uint64_t>& SeedState() noexcept
{
    static std::atomic<uint64_t> state = RandomStateFromClock(kMixingConstant);
    return state;
}

template <typename State>
State Advance(std::atomic<State>& shared)
{
    // Load and store are separate steps: each is atomic, the pair is not.
    const State state = StepRandomState(shared.load(std::memory_order_relaxed));
    shared.store(state, std::memory_order_relaxed);
    return state;
}
} // namespace

uint64_t RandomStateFromClock(uint32_t mixingConstant) noexcept
{
    const YSeedClock clock = seedClock.load(std::memory_order_relaxed);
    const auto now = static_cast<uint64_t>(clock != nullptr ? clock() : YDateTime::Now().ToMicroseconds());
    // Unsigned arithmetic wraps on overflow. With t = 2 and a constant of 3 this gives 3 * 2 * 3 =
    // 18.
    return (now + 1) * now * mixingConstant;
}

void SetSeedClock(YSeedClock clock) noexcept
{
    seedClock.store(clock, std::memory_order_relaxed);
}

int YRandomGenerator::Next() noexcept
{
    // Drops the low 16 bits, which repeat with short periods in a generator of this kind.
    return static_cast<int>(Advance(DrawState()) >> 16);
}

uint64_t YRandomGenerator::NextSeed() noexcept
{
    return Advance(SeedState());
}

void YRandomGenerator::Seed(uint32_t state) noexcept
{
    DrawState() = state;
}

void YRandomGenerator::Seed64(uint64_t state) noexcept
{
    SeedState() = state;
}
