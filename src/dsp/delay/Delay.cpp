/*
 * Runs a delay as a ring exactly as long as the delay: the place at start_ holds the oldest
 * sample, which goes out as the new one takes its place. Plain processing swaps whole runs, while
 * the two fading forms share one loop that also reads a second, shorter tap from the same ring.
 */
#include "dsp/delay/Delay.h"

#include <algorithm>
#include <cstddef>

namespace YAudioFilters
{
namespace
{
// Limits the shorter delay to 0 up to the line's length, the range in which TapBack() stays inside
// the ring.
std::size_t Back(int shorter, std::size_t length) noexcept
{
    return std::min<std::size_t>(static_cast<std::size_t>(std::max(shorter, 0)), length);
}
} // namespace

template <typename T>
void Delay<T>::Process(std::span<const T> input, std::span<T> output) noexcept
{
    if (input.data() != output.data())
        std::ranges::copy(input, output.begin());
    // The output may be longer than the input; what lies beyond the input's length is not touched.
    ProcessInPlace(output.first(input.size()));
}

template <typename T>
void Delay<T>::ProcessInPlace(std::span<T> samples) noexcept
{
    if (this->IsEmpty())
        return;

    while (!samples.empty())
    {
        // A run ends at the ring's end. With 5 places and start_ at 3, a block of 4 goes as runs
        // of 2 and 2 and leaves start_ at 2.
        const size_t count = std::min(samples.size(), this->samples_.size() - this->start_);
        std::swap_ranges(samples.begin(), samples.begin() + count, this->samples_.begin() + this->start_);
        samples = samples.subspan(count);
        this->start_ += count;
        if (this->start_ == this->samples_.size())
            this->start_ = 0;
    }
}

template <typename T>
std::size_t Delay<T>::TapBack(std::size_t back) const noexcept
{
    // No more than the line holds: a remainder at every sample would cost more than the fade.
    const std::size_t start = this->start_;
    // With 8 places and start_ at 2, 3 back is place 7, and 8 back is place 2 again, the oldest.
    return start >= back ? start - back : start + this->samples_.size() - back;
}

template <typename T>
template <typename Take>
void Delay<T>::ExchangeBeside(std::span<T> samples, int shorterDelay, Take take) noexcept
{
    const std::size_t length = this->samples_.size();
    if (length == 0)
        return;

    T* const line = this->samples_.data();
    const std::size_t back = Back(shorterDelay, length);
    std::size_t oldest = this->start_;
    // The input `back` samples ago, which the shorter delay gives; at the line's own length, the oldest. No delay
    // gives the input itself.
    std::size_t tap = TapBack(back);
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        // Kept before take() runs, since that writes its result over samples[i].
        const T input = samples[i];
        // With no delay the tap stands on the oldest sample, as it does at full length, so the
        // input has to be taken directly.
        const T shorterGives = back == 0 ? input : line[tap];
        take(i, line[oldest], shorterGives);
        line[oldest] = input;
        oldest = oldest + 1 == length ? 0 : oldest + 1;
        tap = tap + 1 == length ? 0 : tap + 1;
    }
    this->start_ = oldest;
}

template <typename T>
void Delay<T>::ProcessFadingInPlace(std::span<T> samples, const DelayFade& fade) noexcept
{
    // Shares count on from fade.done, which stays as it is here: the caller moves the fade on by
    // the block's length before the next block.
    ExchangeBeside(samples, fade.to, [&](std::size_t i, T older, T shorterGives) {
        samples[i] = DelayFade::Mix(older, shorterGives, fade.ShareAt(static_cast<int>(i)));
    });
}

template <typename T>
void Delay<T>::ProcessBothInPlace(std::span<T> samples, std::span<T> shorter, int shorterDelay) noexcept
{
    ExchangeBeside(samples, shorterDelay, [&](std::size_t i, T older, T shorterGives) {
        samples[i] = older;
        shorter[i] = shorterGives;
    });
}

// The member bodies are visible only here, so another sample type needs its own instantiation
// beside this one.
template class Delay<float>;
} // namespace YAudioFilters
