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

    /// ProcessInPlace() that also gives, in `shorter` (as long as `samples`), what a delay of `shorterDelay` samples (0
    /// up to as many as the line holds) gives at once, read side by side from the line, for a fade between the two
    /// that comes later. The line keeps its length.
    void ProcessBothInPlace(std::span<T> samples, std::span<T> shorter, int shorterDelay) noexcept;

private:
    /// Exchanges each sample of `samples` with the oldest in the line, handing `take` the sample's index, the oldest
    /// and what the delay of `shorterDelay` samples gives.
    template <typename Take>
    void ExchangeBeside(std::span<T> samples, int shorterDelay, Take take) noexcept;
    /// Where the sample written `back` writes ago lies: the oldest at the line's own length.
    std::size_t TapBack(std::size_t back) const noexcept;
};

extern template class Delay<float>;
} // namespace YAudioFilters
