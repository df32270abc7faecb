#include "dsp/delay/YArrayQueue.h"

#include "core/object/YException.h"

#include <cstdint>

namespace
{
/// Interpolates the first `from` samples onto the first `to`, with both ends kept.
template <typename T>
void StretchInPlace(std::span<T> samples, size_t from, size_t to) noexcept
{
    if (from == 0 || to == 1)
        return;
    if (from == 1)
    {
        std::ranges::fill(samples.subspan(1), samples[0]);
        return;
    }

    const T last = samples[from - 1];
    const double step = static_cast<double>(from - 1) / static_cast<double>(to - 1);
    // Positions are never negative and far below 2^53, so signed whole numbers give the same ones and cost less.
    const auto interpolate = [&samples, step](std::int64_t index) {
        const double position = static_cast<double>(index) * step;
        const auto left = static_cast<std::int64_t>(position);
        const double fraction = position - static_cast<double>(left);
        const auto at = static_cast<size_t>(left);
        samples[static_cast<size_t>(index)] =
            static_cast<T>(samples[at] * (1.0 - fraction) + samples[at + 1] * fraction);
    };
    const auto end = static_cast<std::int64_t>(to) - 1;
    if (to > from)
    {
        // Growing runs backwards, so that no sample is overwritten before it has been read.
        for (std::int64_t index = end - 1; index > 0; --index)
            interpolate(index);
    }
    else
    {
        for (std::int64_t index = 1; index < end; ++index)
            interpolate(index);
    }
    samples[to - 1] = last;
}
} // namespace

template <typename T>
void YArrayQueue<T>::Reserve(int count)
{
    samples_.reserve(std::max(count, 0));
}

template <typename T>
void YArrayQueue<T>::Clear() noexcept
{
    samples_.clear();
    start_ = 0;
}

template <typename T>
bool YArrayQueue<T>::SetCount(int count)
{
    const size_t from = samples_.size();
    const size_t to = std::max(count, 1);
    if (to == from)
        return false;

    MakeLinear();
    samples_.resize(std::max(from, to));
    StretchInPlace<T>(samples_, from, to);
    samples_.resize(to);
    return true;
}

template <typename T>
void YArrayQueue<T>::TrimOrPad(int count)
{
    count = std::max(count, 0);
    MakeLinear();
    if (count < GetCount())
        samples_.erase(samples_.begin(), samples_.end() - count);
    samples_.resize(count);
}

template <typename T>
void YArrayQueue<T>::Push(std::span<const T> samples)
{
    MakeLinear();
    samples_.insert(samples_.end(), samples.begin(), samples.end());
}

template <typename T>
void YArrayQueue<T>::Pop(std::span<T> output)
{
    if (output.size() > samples_.size())
        ThrowError("Not enough data in the queue.");
    Peek(output);
    TrimOrPad(static_cast<int>(samples_.size() - output.size()));
}

template <typename T>
void YArrayQueue<T>::Peek(std::span<T> output) const noexcept
{
    const size_t beforeWrap = std::min(output.size(), samples_.size() - start_);
    std::copy_n(samples_.begin() + start_, beforeWrap, output.begin());
    std::copy_n(samples_.begin(), output.size() - beforeWrap, output.begin() + beforeWrap);
}

template <typename T>
void YArrayQueue<T>::Write(std::span<const T> samples) noexcept
{
    const size_t length = samples_.size();
    if (length == 0)
        return;

    // Of a block longer than the ring only the last samples stay.
    const size_t overwritten = samples.size() > length ? samples.size() - length : 0;
    start_ = (start_ + overwritten) % length;
    samples = samples.subspan(overwritten);

    const size_t beforeWrap = std::min(samples.size(), length - start_);
    std::copy_n(samples.begin(), beforeWrap, samples_.begin() + start_);
    std::copy(samples.begin() + beforeWrap, samples.end(), samples_.begin());
    start_ = (start_ + samples.size()) % length;
}

template <typename T>
void YArrayQueue<T>::MakeLinear() noexcept
{
    std::rotate(samples_.begin(), samples_.begin() + start_, samples_.end());
    start_ = 0;
}

template class YArrayQueue<float>;
