#pragma once

#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>

/// A whole value that one thread publishes and another reads, newest first: a triple buffer. Neither side takes a
/// lock or allocates after construction, and neither ever sees a half-written value, so the audio thread may publish
/// levels, curves and readings that the editor reads on its idle.
///
/// One writer thread and one reader thread. T is copied into and out of three slots made at construction: size any
/// vector there, and have the writer overwrite elements rather than resize.
template <typename T>
class YPublished
{
public:
    explicit YPublished(const T& initial = T{}) : slots_{initial, initial, initial} {}

    YPublished(const YPublished&) = delete;
    YPublished& operator=(const YPublished&) = delete;

    /// The slot to fill. It stays the same until Publish() and holds an older value, not necessarily the newest.
    /// Writer only.
    T& Slot() noexcept { return slots_[writing_]; }

    /// Makes the filled slot the newest value. Writer only.
    void Publish() noexcept
    {
        const uint8_t previous = shared_.exchange(static_cast<uint8_t>(writing_ | kFresh), std::memory_order_acq_rel);
        writing_ = previous & kIndexMask;
    }

    /// Copies `value` into the slot and publishes it. Writer only.
    void Publish(const T& value)
    {
        Slot() = value;
        Publish();
    }

    /// Takes the newest value if one came since the last Fetch(), and says whether one did. Reader only.
    bool Fetch() noexcept
    {
        if ((shared_.load(std::memory_order_relaxed) & kFresh) == 0)
            return false;
        reading_ = shared_.exchange(reading_, std::memory_order_acq_rel) & kIndexMask;
        return true;
    }

    /// What the last Fetch() took; the initial value before any. Reader only.
    const T& Latest() const noexcept { return slots_[reading_]; }

private:
    static constexpr uint8_t kIndexMask = 0x03;
    static constexpr uint8_t kFresh = 0x04; ///< the shared slot holds a value the reader has not taken

    std::array<T, 3> slots_;
    uint8_t writing_ = 0;             ///< writer's slot
    std::atomic<uint8_t> shared_ = 1; ///< the slot passed between them, with kFresh
    uint8_t reading_ = 2;             ///< reader's slot
};

/// N levels (linear, 0 and up), each the largest raised since the reader last took it, in relaxed atomics. A level
/// that is negative, NaN or infinite is ignored, so one bad sample never reaches a meter.
/// One writer thread and one reader thread; neither waits or allocates.
template <std::size_t N>
class YPublishedPeaks
{
public:
    /// Keeps `level` for `channel` if it is the largest since the last Take(). Writer only.
    void Raise(std::size_t channel, float level) noexcept
    {
        if (!(level >= 0.0f) || !std::isfinite(level))
            return;
        std::atomic<float>& peak = peaks_[channel];
        float current = peak.load(std::memory_order_relaxed);
        while (level > current && !peak.compare_exchange_weak(current, level, std::memory_order_relaxed))
        {
        }
    }

    /// The largest level raised since the last Take(), or 0; starts the next period. Reader only.
    float Take(std::size_t channel) noexcept { return peaks_[channel].exchange(0.0f, std::memory_order_relaxed); }

    /// The same as Take(), without starting a new period.
    float Peek(std::size_t channel) const noexcept { return peaks_[channel].load(std::memory_order_relaxed); }

    static constexpr std::size_t size() noexcept { return N; }

private:
    std::array<std::atomic<float>, N> peaks_{};
};
