#pragma once

#include "dsp/primitives/FloatArrays.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

/// The flanger's pre-delay: delays by a whole number of samples, at least 1. A new delay fades in from the old one
/// across the host's block, the two taps read side by side, so that each sample lies between what the two delays
/// give. A delay that moved by whole samples at each piece of a host's block changed the pitch of what it played at
/// each of them, and one that glides changes the pitch for as long as it glides. A delay set while a fade runs fades
/// in once that one has ended.
class PreDelayLine
{
public:
    /// Allocates for delays up to `longest` samples, and starts from silence.
    void Prepare(int longest)
    {
        samples_.assign(static_cast<std::size_t>(std::max(longest, 1)) + 1, 0.0f);
        write_ = 0;
        delay_ = target_ = fadeTo_ = 1;
        fadeFrames_ = fadeDone_ = 0;
        fresh_ = true;
    }

    void Silence() noexcept { std::ranges::fill(samples_, 0.0f); }

    /// Takes over another line's samples, where it stands in them, its delay and its fade; allocates nothing for one
    /// prepared alike.
    void CopyFrom(const PreDelayLine& other)
    {
        samples_ = other.samples_;
        write_ = other.write_;
        delay_ = other.delay_;
        target_ = other.target_;
        fadeTo_ = other.fadeTo_;
        fadeFrames_ = other.fadeFrames_;
        fadeDone_ = other.fadeDone_;
        fresh_ = other.fresh_;
    }

    /// The delay that the next block fades to, clamped to 1 and the longest; before the first block since Prepare(),
    /// the delay that it starts at.
    void SetDelay(int samples) noexcept
    {
        target_ = std::clamp(samples, 1, std::max(static_cast<int>(samples_.size()) - 1, 1));
        if (fresh_)
            delay_ = target_;
    }

    /// For each of `count` frames: `next(i, delayed)` is given the input of the delay at that frame ago, and what it
    /// returns is written. A new delay fades in over the `glideFrames` (`count` at least) left in the host's block from
    /// the first of these frames, so that the block's last frame reads at the new delay alone.
    template <typename Next>
    void ExchangeEach(std::size_t count, std::size_t glideFrames, Next&& next) noexcept
    {
        fresh_ = false;
        if (fadeFrames_ == 0 && target_ != delay_)
        {
            fadeTo_ = target_;
            fadeFrames_ = std::max(glideFrames, count);
            fadeDone_ = 0;
        }
        float* const samples = samples_.data();
        const std::size_t length = samples_.size();
        std::size_t write = write_;
        const auto at = [&](int back) { return samples[(write + length - static_cast<std::size_t>(back)) % length]; };
        std::size_t i = 0;
        for (; i < count && fadeFrames_ > 0; ++i)
        {
            ++fadeDone_;
            const double share = static_cast<double>(fadeDone_) / static_cast<double>(fadeFrames_);
            const double delayed = (1.0 - share) * at(delay_) + share * at(fadeTo_);
            samples[write] = next(i, static_cast<float>(delayed));
            write = write + 1 == length ? 0 : write + 1;
            if (fadeDone_ == fadeFrames_)
            {
                delay_ = fadeTo_;
                fadeFrames_ = 0;
            }
        }
        std::size_t read = (write + length - static_cast<std::size_t>(delay_)) % length;
        for (; i < count; ++i)
        {
            samples[write] = next(i, samples[read]);
            write = write + 1 == length ? 0 : write + 1;
            read = read + 1 == length ? 0 : read + 1;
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
    int delay_ = 1;              ///< samples, read alone where no fade runs, and faded from where one does
    int target_ = 1;             ///< samples, as last set
    int fadeTo_ = 1;             ///< samples, the delay that the fade under way goes to
    std::size_t fadeFrames_ = 0; ///< the fade's length; 0 where none runs
    std::size_t fadeDone_ = 0;   ///< of its frames, played
    bool fresh_ = true;          ///< no block since Prepare()
};
