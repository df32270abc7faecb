#pragma once

#include <cstdint>

/// One step of the linear congruential generator behind every random feature, at the width of `state`.
template <typename State>
constexpr State StepRandomState(State state) noexcept
{
    return state * 214013u + 2531011u;
}

/// A 64-bit state made from the local time in microseconds, t, as (t + 1) * t * `mixingConstant`.
uint64_t RandomStateFromClock(uint32_t mixingConstant) noexcept;

/// What RandomStateFromClock() reads in place of the local time: microseconds since 1 January of year 1.
using YSeedClock = int64_t (*)() noexcept;

/// Has RandomStateFromClock() read `clock`, or the local time again where null: a test that steps a clock of its own
/// hears what is seeded from the clock, as a noise, draw the same from run to run. Not while another thread seeds.
void SetSeedClock(YSeedClock clock) noexcept;

/// The two random sequences that the whole library shares. Both are seeded from the clock. Any thread may draw, the
/// audio thread too; two that draw at the same instant may get the same value. Not for anything secret.
class YRandomGenerator
{
public:
    static constexpr int kMax15Bit = 0x7FFF;

    YRandomGenerator() = delete;

    /// 0 to 65535.
    static int Next() noexcept;

    /// 0 to 32767: the low 15 bits of one draw.
    static int Next15Bit() noexcept { return Next() & kMax15Bit; }

    /// The lowest bit of one draw.
    static bool NextCoin() noexcept { return (Next() & 1) != 0; }

    /// One draw modulo `count`, which must be positive.
    static int NextIndex(int count) noexcept { return Next() % count; }

    /// 0 to 1, both included, in 32767 steps.
    static double NextFraction() noexcept { return Next15Bit() / static_cast<double>(kMax15Bit); }

    /// Steps the second, 64-bit sequence and returns its state: the seed for an object's own generator.
    static uint64_t NextSeed() noexcept;

    /// Restart the sequences, to make them repeatable.
    static void Seed(uint32_t state) noexcept;
    static void Seed64(uint64_t state) noexcept;
};
