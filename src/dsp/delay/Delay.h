#pragma once

#include "dsp/delay/YArrayQueue.h"

#include <span>

namespace YAudioFilters
{
/// Delays by as many whole samples as it holds; an empty line passes its input on. Available for float.
template <typename T>
class Delay : public YArrayQueue<T>
{
public:
    /// The two blocks have one length, which is free, and may be the same.
    void Process(std::span<const T> input, std::span<T> output) noexcept;
    void ProcessInPlace(std::span<T> samples) noexcept;
};

extern template class Delay<float>;
} // namespace YAudioFilters
