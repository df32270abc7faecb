#pragma once

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

/// Samples in order of age, used as a queue (Push, Pop) or as a ring of fixed length (Exchange, Write).
/// Storage never shrinks, so nothing allocates at or below a count that was reached or reserved before, but for the
/// copy of its samples that a ring which SetCount() stretches keeps to stretch from: ReserveStretching() sets it aside,
/// and a ring reserved without it takes it in its first stretch, which allocates; from then on it grows with the ring.
/// A ring that only ever starts empty, as after Clear(), or a queue keeps none. Available for float.
template <typename T>
class YArrayQueue
{
public:
    int GetCount() const noexcept { return static_cast<int>(samples_.size()); }
    bool IsEmpty() const noexcept { return samples_.empty(); }
    void Reserve(int count);

    /// Reserve(), and the copy that SetCount() stretches from, for a ring whose count may change while it runs.
    void ReserveStretching(int count);

    /// Removes all samples.
    void Clear() noexcept;

    /// Takes over the samples of another and where it stands in them. It allocates only beyond a count that this one
    /// reached or reserved before, so not for another reserved alike.
    void CopyFrom(const YArrayQueue& other)
    {
        samples_ = other.samples_;
        start_ = other.start_;
    }

    /// Sets all samples to `value` and keeps their number.
    void Fill(T value) noexcept { std::ranges::fill(samples_, value); }

    /// Sets all samples to 0 and keeps their number.
    void Silence() noexcept { Fill(T{}); }

    /// Stretches or squeezes the samples onto max(count, 1) of them, so that a change of delay does not click: by
    /// StretchLinearF32(), from the oldest on, with the oldest then at index 0. Returns false, and changes nothing,
    /// when there are that many already.
    bool SetCount(int count);

    /// Drops the oldest samples, or adds zeros as the newest, until there are `count`.
    void TrimOrPad(int count);

    /// Appends samples as the newest.
    void Push(std::span<const T> samples);

    /// Takes the oldest samples out; throws YException when there are too few.
    void Pop(std::span<T> output);

    /// Copies the oldest samples, at most GetCount(), and keeps them.
    void Peek(std::span<T> output) const noexcept;

    /// These three need at least one sample. Write() and Exchange() replace the oldest sample by a new one.
    T GetOldest() const noexcept { return samples_[start_]; }
    void Write(T sample) noexcept { Exchange(sample); }

    /// Write() for each sample in turn, in two copies at most.
    void Write(std::span<const T> samples) noexcept;
    T Exchange(T sample) noexcept
    {
        std::swap(sample, samples_[start_]);
        if (++start_ == samples_.size())
            start_ = 0;
        return sample;
    }

    /// Exchange() for `count` samples in turn, with the ring's position held in a register: each oldest sample goes to
    /// `next(i, oldest)`, and what that returns takes its place.
    template <typename Next>
    void ExchangeEach(std::size_t count, Next&& next) noexcept
    {
        T* const samples = samples_.data();
        const std::size_t length = samples_.size();
        std::size_t start = start_;
        for (std::size_t i = 0; i < count; ++i)
        {
            samples[start] = next(i, samples[start]);
            if (++start == length)
                start = 0;
        }
        start_ = start;
    }

    /// All samples, starting anywhere in the ring.
    std::span<const T> GetStorage() const noexcept { return samples_; }

protected:
    std::vector<T> samples_;
    size_t start_ = 0; ///< the index of the oldest sample

private:
    std::vector<T> unstretched_; ///< the samples in order of age, while SetCount() stretches them
    bool stretches_ = false;     ///< whether `unstretched_` keeps up with the ring's storage

    /// Moves the oldest sample to index 0.
    void MakeLinear() noexcept;
    /// Drops the oldest samples until there are `count`, fewer than now.
    void Trim(std::size_t count) noexcept;
};

extern template class YArrayQueue<float>;
