#include "dsp/delay/Delay.h"

#include <algorithm>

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

template class Delay<float>;
} // namespace YAudioFilters
