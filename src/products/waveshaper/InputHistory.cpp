/*
 * Keeps the newest samples of each channel in a ring of its own, which Add() overwrites from the
 * oldest on and Get() returns as two spans in time order. The spans view the ring itself, so a
 * later Add(), Prepare() or CopyFrom() may change what they show.
 */
#include "products/waveshaper/InputHistory.h"

#include <algorithm>

void InputHistory::Prepare(int channelCount, int length)
{
    channels_.resize(static_cast<std::size_t>(std::max(channelCount, 0)));
    for (Ring& ring : channels_)
    {
        ring.samples.assign(static_cast<std::size_t>(std::max(length, 0)), 0.0f);
        ring.next = 0;
        ring.filled = 0;
    }
}

void InputHistory::Add(int channel, std::span<const float> samples) noexcept
{
    Ring& ring = channels_[static_cast<std::size_t>(channel)];
    const std::size_t length = ring.samples.size();
    if (length == 0)
        return;
    // Only the newest `length` samples of a longer block stay.
    if (samples.size() > length)
        samples = samples.last(length);
    // With a length of 8, next at 6 and 5 new samples, 2 fill the end and 3 go to the front,
    // leaving next at 3.
    const std::size_t first = std::min(samples.size(), length - ring.next);
    std::ranges::copy(samples.first(first), ring.samples.begin() + static_cast<std::ptrdiff_t>(ring.next));
    std::ranges::copy(samples.subspan(first), ring.samples.begin());
    ring.next = (ring.next + samples.size()) % length;
    ring.filled = std::min(length, ring.filled + samples.size());
}

InputHistory::Stretch InputHistory::Get(int channel) const noexcept
{
    const Ring& ring = channels_[static_cast<std::size_t>(channel)];
    const std::span<const float> all(ring.samples);
    // Until the ring is full nothing has wrapped, so its samples start at index 0; once full, next
    // marks the oldest.
    if (ring.filled < all.size())
        return {all.first(ring.filled), {}};
    return {all.subspan(ring.next), all.first(ring.next)};
}

bool InputHistory::IsFull(int channel) const noexcept
{
    const Ring& ring = channels_[static_cast<std::size_t>(channel)];
    // A ring of length 0 counts as full.
    return ring.filled == ring.samples.size();
}

void InputHistory::CopyFrom(const InputHistory& other)
{
    channels_.resize(other.channels_.size());
    for (std::size_t channel = 0; channel < channels_.size(); ++channel)
    {
        Ring& ring = channels_[channel];
        const Ring& from = other.channels_[channel];
        ring.samples.assign(from.samples.begin(), from.samples.end());
        ring.next = from.next;
        ring.filled = from.filled;
    }
}
