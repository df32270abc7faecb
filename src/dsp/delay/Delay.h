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

    /// ProcessInPlace() while the delay fades down to `shorter` samples (0 up to as many as it holds): sample i of the
    /// block takes the share firstShare + i * shareStep, 1 at most, of what the line gives `shorter` samples back, and
    /// the rest of what it gives at its length, so that each sample lies between what the two delays give. The line
    /// keeps its length; TrimOrPad() to `shorter` ends the fade.
    void ProcessFadingInPlace(std::span<T> samples, int shorter, double firstShare, double shareStep) noexcept;

    /// What a line read apart from its writes gives over its next `output.size()` writes while it fades down to
    /// `shorter` samples (1 up to as many as it holds, and no fewer than the output holds), each sample between the
    /// oldest and the one written `shorter` writes before it as ProcessFadingInPlace() takes them; changes nothing.
    void PeekFading(std::span<T> output, int shorter, double firstShare, double shareStep) const noexcept;

    /// The oldest sample, with the share `share` of the one written `shorter` writes before the next, as PeekFading()
    /// gives it; the line holds a sample at least.
    T GetOldestFading(int shorter, double share) const noexcept;

private:
    /// Where the sample written `back` writes ago lies: the oldest at the line's own length.
    std::size_t TapBack(std::size_t back) const noexcept;
};

extern template class Delay<float>;
} // namespace YAudioFilters
