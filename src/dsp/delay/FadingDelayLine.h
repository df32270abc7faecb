#pragma once

#include "dsp/delay/DelayFade.h"
#include "dsp/primitives/FloatArrays.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace YAudioFilters
{
/// Delays by a whole number of samples, at least 1, from a line as long as the longest. A new delay fades in from the
/// old one across the host's block as DelayFade mixes them, so that each sample lies between what the two delays give.
/// A delay that moved by whole samples at each piece of a host's block changed the pitch of what it played at each of
/// them, one that glides changes the pitch for as long as it glides, and a line whose stored samples are stretched onto
/// the new length plays them faster or slower until they have passed. A delay set while a fade runs fades in once that
/// one has ended. Audio thread only, apart from Prepare().
class FadingDelayLine
{
public:
    /// Allocates for delays up to `longest` samples, and starts from silence.
    void Prepare(int longest)
    {
        samples_.assign(static_cast<std::size_t>(std::max(longest, 1)) + 1, 0.0f);
        write_ = 0;
        delay_ = target_ = 1;
        fade_ = {};
        fresh_ = true;
    }

    /// Starts again from silence, where a delay has nothing to fade from: the next block starts at the delay last set,
    /// and so at one set before it.
    void Silence() noexcept
    {
        std::ranges::fill(samples_, 0.0f);
        delay_ = target_;
        fade_ = {};
        fresh_ = true;
    }

    /// Takes over another line's samples, where it stands in them, its delay and its fade; allocates nothing for one
    /// prepared alike.
    void CopyFrom(const FadingDelayLine& other)
    {
        samples_ = other.samples_;
        write_ = other.write_;
        read_ = other.read_;
        fadeRead_ = other.fadeRead_;
        delay_ = other.delay_;
        target_ = other.target_;
        fade_ = other.fade_;
        fresh_ = other.fresh_;
    }

    /// The delay that the next block fades to, clamped to 1 and the longest; before the first block since Prepare() or
    /// Silence(), the delay that it starts at.
    void SetDelay(int samples) noexcept
    {
        target_ = std::clamp(samples, 1, std::max(static_cast<int>(samples_.size()) - 1, 1));
        if (fresh_)
            delay_ = target_;
    }

    /// Starts a block of `count` frames, played with Exchange(): a new delay fades in over the `glideFrames` (`count`
    /// at least) left in the host's block from its first frame, so that the block's last frame reads at the new delay
    /// alone.
    void StartBlock(std::size_t count, std::size_t glideFrames) noexcept
    {
        fresh_ = false;
        const std::size_t fadeFrames = std::max(glideFrames, count);
        if (!fade_.IsUnderWay() && target_ != delay_ && fadeFrames > 0)
            fade_ = DelayFade::To(target_, static_cast<int>(fadeFrames));
        read_ = Behind(delay_);
        fadeRead_ = Behind(fade_.IsUnderWay() ? fade_.to : delay_);
    }

    /// One frame of a block that StartBlock() started: what the delay gives, with `input` written in its place.
    float Exchange(float input) noexcept
    {
        float delayed = samples_[read_];
        Step(read_);
        if (fade_.IsUnderWay())
            delayed = Fade(delayed);
        samples_[write_] = input;
        Step(write_);
        return delayed;
    }

    /// For each of `count` frames: `next(i, delayed)` is given the input of the delay at that frame ago, and what it
    /// returns is written. It starts the block as StartBlock() does.
    template <typename Next>
    void ExchangeEach(std::size_t count, std::size_t glideFrames, Next&& next) noexcept
    {
        StartBlock(count, glideFrames);
        std::size_t i = 0;
        for (; i < count && fade_.IsUnderWay(); ++i)
        {
            float delayed = samples_[read_];
            Step(read_);
            delayed = Fade(delayed);
            samples_[write_] = next(i, delayed);
            Step(write_);
        }
        float* const samples = samples_.data();
        const std::size_t length = samples_.size();
        std::size_t write = write_;
        std::size_t read = read_;
        for (; i < count; ++i)
        {
            samples[write] = next(i, samples[read]);
            write = write + 1 == length ? 0 : write + 1;
            read = read + 1 == length ? 0 : read + 1;
        }
        write_ = write;
        read_ = read;
    }

    /// Whether every sample that the delay reads from now on is smaller in magnitude than `threshold`.
    bool IsSilent(float threshold) const noexcept
    {
        return MaxAbs(samples_.data(), static_cast<std::int32_t>(samples_.size())) < threshold;
    }

private:
    /// Where the input of `back` samples ago lies, 1 up to the longest.
    std::size_t Behind(int back) const noexcept
    {
        const std::size_t length = samples_.size();
        return (write_ + length - static_cast<std::size_t>(back)) % length;
    }

    void Step(std::size_t& index) const noexcept { index = index + 1 == samples_.size() ? 0 : index + 1; }

    /// The frame of the fade under way whose sample at the old delay is `old`, which it then moves on; the fade ends
    /// with the frame that reads at the new delay alone.
    float Fade(float old) noexcept
    {
        const float delayed = DelayFade::Mix(old, samples_[fadeRead_], fade_.ShareAt(0));
        Step(fadeRead_);
        if (fade_.Advance(1))
        {
            delay_ = fade_.to;
            fade_ = {};
            read_ = fadeRead_;
        }
        return delayed;
    }

    std::vector<float> samples_; ///< a ring, one longer than the longest delay
    std::size_t write_ = 0;      ///< where the next input goes
    std::size_t read_ = 0;       ///< where the next frame reads at `delay_`, from StartBlock() on
    std::size_t fadeRead_ = 0;   ///< and at the delay that the fade goes to, while one runs
    int delay_ = 1;              ///< samples, read alone where no fade runs, and faded from where one does
    int target_ = 1;             ///< samples, as last set
    DelayFade fade_;             ///< from `delay_`, frame by frame
    bool fresh_ = true;          ///< no block since Prepare() or Silence()
};
} // namespace YAudioFilters
