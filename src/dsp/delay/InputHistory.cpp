#include "dsp/delay/InputHistory.h"

#include <algorithm>

void InputHistory::Prepare(int channelCount, int length)
{
    length_ = std::max(length, 0);
    rings_.resize(static_cast<std::size_t>(std::max(channelCount, 0)));
    for (std::vector<float>& ring : rings_)
        ring.assign(static_cast<std::size_t>(length_), 0.0f);
    recorded_ = 0;
    Clear();
}

void InputHistory::Clear() noexcept
{
    next_ = 0;
    kept_ = 0;
    dropped_ = false;
}

void InputHistory::Record(const float* const* channels, int frames) noexcept
{
    if (frames <= 0)
        return;
    for (std::size_t channel = 0; channel < rings_.size(); ++channel)
        Write(static_cast<int>(channel), 0, std::span(channels[channel], static_cast<std::size_t>(frames)));
    Advance(frames);
}

void InputHistory::Write(int channel, int offset, std::span<const float> piece) noexcept
{
    if (length_ <= 0 || piece.empty())
        return;
    // Of a piece longer than the ring only the end stays.
    const auto length = static_cast<std::size_t>(length_);
    if (piece.size() > length)
    {
        offset += static_cast<int>(piece.size() - length);
        piece = piece.last(length);
    }
    float* const ring = rings_[static_cast<std::size_t>(channel)].data();
    const auto start = static_cast<std::size_t>((next_ + offset % length_) % length_);
    const std::size_t first = std::min(piece.size(), length - start);
    std::copy_n(piece.begin(), first, ring + start);
    std::copy(piece.begin() + static_cast<std::ptrdiff_t>(first), piece.end(), ring);
}

void InputHistory::Advance(int frames) noexcept
{
    if (frames <= 0 || length_ <= 0)
        return;
    recorded_ += frames;
    next_ = (next_ + frames % length_) % length_;
    dropped_ = dropped_ || kept_ + frames > length_;
    kept_ = std::min(kept_ + frames, length_);
}

InputHistory::Stretch InputHistory::GetLast(int channel, int frames) const noexcept
{
    const std::span<const float> ring(rings_[static_cast<std::size_t>(channel)]);
    const auto count = static_cast<std::size_t>(std::clamp(frames, 0, kept_));
    if (count == 0)
        return {};
    const auto start = static_cast<std::size_t>((next_ + length_ - static_cast<int>(count)) % length_);
    const std::size_t beforeTurn = std::min(count, ring.size() - start);
    return {ring.subspan(start, beforeTurn), ring.first(count - beforeTurn)};
}

void InputHistory::CopyLast(int channel, int frames, int from, std::span<float> into) const noexcept
{
    Stretch last = GetLast(channel, frames);
    auto skip = static_cast<std::size_t>(std::max(from, 0));
    for (std::span<const float>& run : last)
    {
        const std::size_t skipped = std::min(skip, run.size());
        run = run.subspan(skipped);
        skip -= skipped;
    }
    const std::size_t first = std::min(into.size(), last[0].size());
    std::copy_n(last[0].begin(), first, into.begin());
    std::copy_n(last[1].begin(), std::min(into.size() - first, last[1].size()), into.begin() + first);
}

void InputHistory::Rewrite(int channel, long long position, std::span<const float> samples) noexcept
{
    const long long first = std::max(position, recorded_ - kept_);
    const long long end = std::min(position + static_cast<long long>(samples.size()), recorded_);
    if (first >= end)
        return;
    samples = samples.subspan(static_cast<std::size_t>(first - position), static_cast<std::size_t>(end - first));
    float* const ring = rings_[static_cast<std::size_t>(channel)].data();
    const auto start = static_cast<std::size_t>((next_ + length_ - static_cast<int>(recorded_ - first)) % length_);
    const std::size_t beforeTurn = std::min(samples.size(), static_cast<std::size_t>(length_) - start);
    std::copy_n(samples.begin(), beforeTurn, ring + start);
    std::copy(samples.begin() + static_cast<std::ptrdiff_t>(beforeTurn), samples.end(), ring);
}

void InputHistory::CopyFrom(const InputHistory& other)
{
    rings_.resize(other.rings_.size());
    // Until a ring is full, what it holds lies at its start, and nothing reads the rest.
    for (std::size_t channel = 0; channel < rings_.size(); ++channel)
    {
        rings_[channel].resize(other.rings_[channel].size());
        std::copy_n(other.rings_[channel].begin(), other.kept_, rings_[channel].begin());
    }
    length_ = other.length_;
    next_ = other.next_;
    kept_ = other.kept_;
    dropped_ = other.dropped_;
    recorded_ = other.recorded_;
}
