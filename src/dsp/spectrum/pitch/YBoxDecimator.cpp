/*
 * Filters a stream with one kernel equal to three box filters in series and keeps one result per
 * factor_ inputs. The history and the phase carry over between calls, so a stream may be cut into
 * blocks of different lengths.
 */
#include "dsp/spectrum/pitch/YBoxDecimator.h"

#include <algorithm>

void YBoxDecimator::SetFactor(int factor) noexcept
{
    factor_ = std::clamp(factor, 1, kMaxFactor);
    // The sums run from 0 to 3 * (factor - 1). Factor 2 gives 4 taps: 1/8, 3/8, 3/8 and 1/8.
    taps_ = 3 * factor_ - 2;

    // Tap n counts the ways in which three steps of 0 to factor - 1 add up to n.
    kernel_.fill(0.0f);
    const double scale = 1.0 / (static_cast<double>(factor_) * factor_ * factor_);
    for (int first = 0; first < factor_; ++first)
    {
        for (int second = 0; second < factor_; ++second)
        {
            for (int third = 0; third < factor_; ++third)
                kernel_[first + second + third] += static_cast<float>(scale);
        }
    }
    history_.fill(0.0f);
    written_ = 0;
    phase_ = 0;
}

std::span<const float> YBoxDecimator::Process(std::span<const float> input, std::span<float> output) noexcept
{
    if (factor_ == 1)
    {
        const size_t count = std::min(input.size(), output.size());
        std::ranges::copy(input.first(count), output.begin());
        return output.first(count);
    }

    size_t made = 0;
    for (const float sample : input)
    {
        history_[written_] = sample;
        history_[written_ + taps_] = sample;
        // The position now marks the oldest input, and the taps_ values from there on are the
        // whole history in one run, without a wrap in the filter loop.
        written_ = written_ + 1 < taps_ ? written_ + 1 : 0;
        if (++phase_ < factor_ || made == output.size())
            continue;

        // The kernel is symmetric, so the order of the history does not matter.
        phase_ = 0;
        double sum = 0.0;
        for (int tap = 0; tap < taps_; ++tap)
            sum += static_cast<double>(kernel_[tap]) * history_[written_ + tap];
        output[made++] = static_cast<float>(sum);
    }
    return output.first(made);
}
