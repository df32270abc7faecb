#pragma once

#include "dsp/primitives/FloatArrays.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

/// The flanger's pre-delay: delays by a whole number of samples, at least 1, and glides from one such delay to another
/// sample by sample, reading between two samples on the way. A delay that only ever moved by whole samples, at each
/// piece of a host's block, changed the pitch of what it played at each of them. A glide takes the block, or longer
/// where it would move by more than kFastestGlide samples a sample: beyond that the pitch would fall by more than half,
/// or the read would stand still or run backwards.
class PreDelayLine
{
public:
    static constexpr double kFastestGlide = 0.5;

    /// Allocates for delays up to `longest` samples, and starts from silence.
    void Prepare(int longest)
    {
        samples_.assign(static_cast<std::size_t>(std::max(longest, 1)) + 1, 0.0f);
        write_ = 0;
        delay_ = target_ = 1;
        fresh_ = true;
    }

    void Silence() noexcept { std::ranges::fill(samples_, 0.0f); }

    /// Takes over another line's samples, where it stands in them and its delay; allocates nothing for one prepared
    /// alike.
    void CopyFrom(const PreDelayLine& other)
    {
        samples_ = other.samples_;
        write_ = other.write_;
        delay_ = other.delay_;
        target_ = other.target_;
        fresh_ = other.fresh_;
    }

    /// The delay that the next block glides to, clamped to 1 and the longest; before the first block since Prepare(),
    /// the delay that it starts at.
    void SetDelay(int samples) noexcept
    {
        target_ = std::clamp(samples, 1, std::max(static_cast<int>(samples_.size()) - 1, 1));
        if (fresh_)
            delay_ = target_;
    }

    /// For each of `count` frames: `next(i, delayed)` is given the input of the delay at that frame ago, and what it
    /// returns is written. The delay moves from where the last block left it towards the one set by an even share at
    /// each frame, so that the last frame reads at the delay set where the glide arrives within the block.
    template <typename Next>
    void ExchangeEach(std::size_t count, Next&& next) noexcept
    {
        fresh_ = false;
        float* const samples = samples_.data();
        const std::size_t length = samples_.size();
        std::size_t write = write_;
        const auto at = [&](std::size_t back) { return samples[(write + length - back) % length]; };
        if (target_ == delay_)
        {
            std::size_t read = (write + length - static_cast<std::size_t>(target_)) % length;
            for (std::size_t i = 0; i < count; ++i)
            {
                samples[write] = next(i, samples[read]);
                write = write + 1 == length ? 0 : write + 1;
                read = read + 1 == length ? 0 : read + 1;
            }
        }
        else
        {
            const double most = kFastestGlide * static_cast<double>(count);
            const double end =
                std::abs(target_ - delay_) <= most ? target_ : delay_ + std::copysign(most, target_ - delay_);
            const double step = (end - delay_) / static_cast<double>(count);
            for (std::size_t i = 0; i < count; ++i)
            {
                // The last frame reads at the end itself: the delay set, where the glide arrives.
                const double delay = i + 1 == count ? end : delay_ + step * static_cast<double>(i + 1);
                const double whole = std::floor(delay);
                const auto back = static_cast<std::size_t>(whole);
                const double fraction = delay - whole;
                const double delayed =
                    fraction == 0.0 ? at(back) : (1.0 - fraction) * at(back) + fraction * at(back + 1);
                samples[write] = next(i, static_cast<float>(delayed));
                write = write + 1 == length ? 0 : write + 1;
            }
            delay_ = count > 0 ? end : delay_;
        }
        write_ = write;
    }

    /// Whether every sample that the delay reads from now on is smaller in magnitude than `threshold`.
    bool IsSilent(float threshold) const noexcept
    {
        return MaxAbs(samples_.data(), static_cast<std::int32_t>(samples_.size())) < threshold;
    }

private:
    std::vector<float> samples_; ///< a ring, one longer than the longest delay
    std::size_t write_ = 0;      ///< where the next input goes
    double delay_ = 1.0;         ///< samples, where the last block left it
    double target_ = 1.0;        ///< a whole number of samples
    bool fresh_ = true;          ///< no block since Prepare()
};
