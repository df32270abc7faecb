#include "dsp/delay/Delay.h"

#include <algorithm>
#include <cstddef>

namespace YAudioFilters
{
template <typename T>
void Delay<T>::Process(std::span<const T> input, std::span<T> output) noexcept
{
    if (input.data() != output.data())
        std::ranges::copy(input, output.begin());
    ProcessInPlace(output.first(input.size()));
}

template <typename T>
void Delay<T>::ProcessInPlace(std::span<T> samples) noexcept
{
    if (this->IsEmpty())
        return;

    while (!samples.empty())
    {
        const size_t count = std::min(samples.size(), this->samples_.size() - this->start_);
        std::swap_ranges(samples.begin(), samples.begin() + count, this->samples_.begin() + this->start_);
        samples = samples.subspan(count);
        this->start_ += count;
        if (this->start_ == this->samples_.size())
            this->start_ = 0;
    }
}

template <typename T>
void Delay<T>::ProcessFadingInPlace(std::span<T> samples, int shorter, double firstShare, double shareStep) noexcept
{
    const std::size_t length = this->samples_.size();
    if (length == 0)
        return;

    T* const line = this->samples_.data();
    const std::size_t back = std::min<std::size_t>(static_cast<std::size_t>(std::max(shorter, 0)), length);
    std::size_t oldest = this->start_;
    // The input `back` samples ago, which the shorter delay gives; at the line's own length, the oldest. No delay
    // gives the input itself.
    std::size_t tap = (oldest + length - back) % length;
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        const double share = std::min(firstShare + static_cast<double>(i) * shareStep, 1.0);
        const T shorterGives = back == 0 ? samples[i] : line[tap];
        const double delayed = (1.0 - share) * line[oldest] + share * shorterGives;
        line[oldest] = samples[i];
        samples[i] = static_cast<T>(delayed);
        oldest = oldest + 1 == length ? 0 : oldest + 1;
        tap = tap + 1 == length ? 0 : tap + 1;
    }
    this->start_ = oldest;
}

template class Delay<float>;
} // namespace YAudioFilters
