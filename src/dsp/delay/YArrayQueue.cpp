#include "dsp/delay/YArrayQueue.h"

#include "core/object/YException.h"
#include "dsp/primitives/Stretch.h"

template <typename T>
void YArrayQueue<T>::Reserve(int count)
{
    samples_.reserve(std::max(count, 0));
}

template <typename T>
void YArrayQueue<T>::ReserveStretching(int count)
{
    Reserve(count);
    stretches_ = true;
    unstretched_.reserve(samples_.capacity());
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

    if (from == 0)
    {
        samples_.resize(to);
    }
    else
    {
        // The stretch reads a copy in order of age, which costs less than turning the ring in place and lets each
        // place be read in any order.
        stretches_ = true;
        if (unstretched_.size() < from)
            unstretched_.resize(from);
        Peek(std::span(unstretched_).first(from));
        samples_.resize(to);
        StretchLinearF32(unstretched_.data(), static_cast<std::int32_t>(from), samples_.data(),
                         static_cast<std::int32_t>(to));
    }
    start_ = 0;

    // The copy's storage keeps up with the ring's in the change that grows it, so that a later change to a count that
    // was reached before allocates nothing.
    if (stretches_ && unstretched_.capacity() < samples_.capacity())
    {
        unstretched_.clear();
        unstretched_.reserve(samples_.capacity());
    }
    return true;
}

template <typename T>
void YArrayQueue<T>::TrimOrPad(int count)
{
    count = std::max(count, 0);
    if (count < GetCount())
        return Trim(static_cast<std::size_t>(count));
    MakeLinear();
    samples_.resize(count);
}

template <typename T>
void YArrayQueue<T>::Trim(std::size_t count) noexcept
{
    // The oldest samples lie from start_ on, perhaps around the end: taking them out moves no more than the newest
    // `count`, whereas turning the ring first would move them all.
    const std::size_t dropped = samples_.size() - count;
    const auto at = [this](std::size_t index) { return samples_.begin() + static_cast<std::ptrdiff_t>(index); };
    if (start_ + dropped <= samples_.size())
    {
        samples_.erase(at(start_), at(start_ + dropped));
        if (start_ == samples_.size())
            start_ = 0;
        return;
    }
    const std::size_t wrapped = start_ + dropped - samples_.size();
    samples_.erase(at(start_), samples_.end());
    samples_.erase(samples_.begin(), at(wrapped));
    start_ = 0;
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
