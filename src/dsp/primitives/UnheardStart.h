#pragma once

#include <algorithm>

/// Brings in a stage with a memory (a filter) that is switched on, or given more of its sections, without a burst.
/// While it is off it does not run at all. Switched on, it starts from a memory of its own, runs on the live input
/// unheard for `settleFrames` samples, by which that memory answers the signal as if the stage had run all along, and
/// then fades in over `fadeFrames` samples. Until then the output is what the chain gave without it. From rest, or from
/// what it kept from when it last ran, it would swing past both settings; a fade between two settled sounds lies
/// between them sample by sample.
///
///     if (switchedOn)
///         start.Start(settle, fade);
///     output[i] = without[i] + (with[i] - without[i]) * start.ShareAt(i); // for each channel's block
///     if (start.Advance(frames))
///         ... // the stage is heard alone from the next block on
///
/// Audio thread.
class UnheardStart
{
public:
    constexpr void Start(int settleFrames, int fadeFrames) noexcept
    {
        settle_ = std::max(settleFrames, 0);
        fade_ = std::max(fadeFrames, 1);
        elapsed_ = 0;
        underWay_ = true;
    }

    constexpr void Stop() noexcept { underWay_ = false; }

    [[nodiscard]] constexpr bool IsUnderWay() const noexcept { return underWay_; }

    /// Whether the fade has begun: from then on the stage is heard in part.
    [[nodiscard]] constexpr bool IsFading() const noexcept { return underWay_ && elapsed_ > settle_; }

    /// The stage's share of the output, 0..1, at the `frame`-th sample of the next block. The fade's last sample is the
    /// stage's alone; 1 where no start is under way.
    [[nodiscard]] constexpr double ShareAt(int frame) const noexcept
    {
        if (!underWay_)
            return 1.0;
        const int faded = elapsed_ + frame + 1 - settle_;
        return faded <= 0 ? 0.0 : faded >= fade_ ? 1.0 : static_cast<double>(faded) / fade_;
    }

    /// Moves on past a block; true where the stage is heard alone from its end on, and the start is over.
    constexpr bool Advance(int frames) noexcept
    {
        if (!underWay_)
            return false;
        elapsed_ += frames;
        underWay_ = elapsed_ < settle_ + fade_;
        return !underWay_;
    }

private:
    int settle_ = 0; ///< in samples, from the start
    int fade_ = 1;   ///< in samples, after the settling
    int elapsed_ = 0;
    bool underWay_ = false;
};
