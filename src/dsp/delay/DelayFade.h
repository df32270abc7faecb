#pragma once

#include <algorithm>

namespace YAudioFilters
{
/// How far a fade from one side to another gets over a piece of it: frame k of the piece (0 up) takes the share
/// `first` + k * `step` of the new side, 1 at most, and the frame `endFrame`, where the fade ends within the piece,
/// takes the new side alone.
struct FadeShares
{
    double first = 1.0;
    double step = 0.0;
    int endFrame = -1; ///< -1 where the fade goes on beyond the piece

    /// The shares of a piece of `frames` over which a fade moves on from `before` to `after` (0..1), whose last frame
    /// ends it where `after` is 1.
    static FadeShares Across(double before, double after, int frames) noexcept
    {
        const double step = frames > 0 ? (after - before) / frames : 0.0;
        return {.first = before + step, .step = step, .endFrame = after >= 1.0 ? frames - 1 : -1};
    }

    double At(int frame) const noexcept { return frame == endFrame ? 1.0 : std::min(1.0, first + frame * step); }
};

/// A delay's way from the length it leaves to the one it goes to, over `frames` samples, both read side by side from
/// one line: frame k of the fade (0 up) takes the share (k + 1) / frames of what the new delay gives, a step of
/// 1 / frames a frame, and the rest of what the old one gives, so that each sample lies between what the two give and
/// the last reads the new one alone. Every delay that fades to a new length counts its way and mixes its two taps here.
struct DelayFade
{
    int to = 1;        ///< samples, the delay that the fade goes to
    int frames = 0;    ///< the fade's length; 0 where none runs
    int done = 0;      ///< of its frames, played
    double step = 0.0; ///< of the new delay's share, a frame

    /// A fade to `samples` over `glideFrames`, 1 at least.
    static DelayFade To(int samples, int glideFrames) noexcept
    {
        const int frames = std::max(glideFrames, 1);
        return {.to = samples, .frames = frames, .done = 0, .step = 1.0 / frames};
    }

    bool IsUnderWay() const noexcept { return frames > 0; }

    /// The new delay's shares over the next block: a multiplication a frame, where a division would cost more than
    /// the fade.
    FadeShares Shares() const noexcept { return {.first = (done + 1.0) * step, .step = step}; }

    /// The new delay's share at the frame `frame` of the next block, 1 at most.
    double ShareAt(int frame) const noexcept { return Shares().At(frame); }

    /// What a fade gives from what the old and the new side give, at `share`.
    template <typename T>
    static T Mix(T old, T next, double share) noexcept
    {
        return static_cast<T>((1.0 - share) * old + share * next);
    }

    /// `share` (0..1) eased in and out, 3s^2 - 2s^3: the same at either end and half way, but leaving and reaching
    /// each side at no speed. A fade of two taps at even steps turns at its ends, which carries a click across the
    /// whole band, far quieter than the taps; a filter after the line that takes away what the taps play, as a band
    /// above a low tone, lets the click alone through.
    static double Eased(double share) noexcept { return share * share * (3.0 - 2.0 * share); }

    /// Moves the fade on by a block of `count` frames; true where that reaches its end, after which the line takes the
    /// new delay alone and the fade is cleared.
    bool Advance(int count) noexcept
    {
        done += count;
        return done >= frames;
    }
};
} // namespace YAudioFilters
