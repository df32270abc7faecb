#pragma once

#include "dsp/delay/DelayFade.h"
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

    /// ProcessInPlace() for the next block of `fade`, down from the line's length to the shorter `fade.to` samples (0
    /// up to as many as it holds), which DelayFade mixes sample by sample. The line keeps its length; TrimOrPad() to
    /// `fade.to` ends the fade.
    void ProcessFadingInPlace(std::span<T> samples, const DelayFade& fade) noexcept;

private:
    /// Where the sample written `back` writes ago lies: the oldest at the line's own length.
    std::size_t TapBack(std::size_t back) const noexcept;
};

extern template class Delay<float>;
} // namespace YAudioFilters
