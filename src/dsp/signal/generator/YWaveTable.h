#pragma once

#include "dsp/signal/generator/Wave.h"

#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>

/// One period that any thread may read, without a lock, while one other replaces it.
///
/// A new wave is written into a second table, which is then swapped in. The samples are accessed atomically (plain
/// moves on x86), so even a reader that sleeps through two swaps finds only samples of finished waves.
class YWaveTable
{
public:
    /// Reads the wave that was current when it was made, as GetValue() does, for a run of reads in one block. A wave
    /// replaced meanwhile still gives samples of finished waves.
    class Reader
    {
    public:
        /// The value at a phase in cycles, interpolated linearly.
        [[nodiscard]] float operator()(double phase) const noexcept
        {
            const YWavePosition position(phase * kWaveLength);
            const auto fraction = static_cast<float>(position.fraction);
            const float before = std::atomic_ref(samples_[position.index]).load(std::memory_order_relaxed);
            const float after = std::atomic_ref(samples_[position.index + 1]).load(std::memory_order_relaxed);
            return (1.0f - fraction) * before + fraction * after;
        }

        /// Whether both read the same table.
        bool operator==(const Reader&) const noexcept = default;

        /// The period and a copy of its first sample after it, for a kernel that reads it as the call above does:
        /// sample by sample, as relaxed atomics.
        [[nodiscard]] const float* GetSamples() const noexcept { return samples_; }

    private:
        friend class YWaveTable;

        explicit Reader(float* samples) noexcept : samples_(samples) {}

        float* samples_;
    };

    [[nodiscard]] Reader GetReader() const noexcept
    {
        return Reader(tables_[front_.load(std::memory_order_acquire)].data());
    }

    /// The value at a phase in cycles, interpolated linearly.
    [[nodiscard]] float GetValue(double phase) const noexcept { return GetReader()(phase); }

    /// Only for a caller that keeps writers out.
    [[nodiscard]] YWaveView GetSamples() const noexcept { return std::span(tables_[front_]).first<kWaveLength>(); }

    /// Changes with every Replace().
    [[nodiscard]] unsigned GetRevision() const noexcept { return revision_; }

    /// One writer at a time. A sample that is not finite becomes 0.
    void Replace(YWaveView wave) noexcept
    {
        Table& table = tables_[1 - front_];
        const auto store = [](float& sample, float value) {
            std::atomic_ref(sample).store(value, std::memory_order_relaxed);
        };
        if (IsFinite(wave))
        {
            for (int index = 0; index < kWaveLength; ++index)
                store(table[index], wave[index]);
        }
        else
        {
            for (int index = 0; index < kWaveLength; ++index)
                store(table[index], std::isfinite(wave[index]) ? wave[index] : 0.0f);
        }
        store(table[kWaveLength], table[0]);
        front_.store(1 - front_, std::memory_order_release);
        ++revision_;
    }

private:
    /// Whether no sample is infinite or NaN: whether none has an exponent of all ones. A loop of whole numbers over
    /// the whole period, which the compiler turns into packs.
    static bool IsFinite(YWaveView wave) noexcept
    {
        constexpr std::uint32_t kExponent = 0x7f800000;
        std::uint32_t allOnes = 0;
        for (const float value : wave)
            allOnes |= (std::bit_cast<std::uint32_t>(value) & kExponent) == kExponent ? 1 : 0;
        return allOnes == 0;
    }

    /// The first sample is repeated after the last, so that interpolation need not wrap.
    using Table = std::array<float, kWaveLength + 1>;

    mutable std::array<Table, 2> tables_{}; ///< mutable because std::atomic_ref takes nothing const
    std::atomic<int> front_ = 0;
    std::atomic<unsigned> revision_ = 0;
};
