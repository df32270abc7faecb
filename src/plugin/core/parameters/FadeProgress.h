#pragma once

#include "dsp/delay/DelayFade.h"

#include <algorithm>

/// How far a fade that moves on over the host's pieces has got, before its easing: the frames of it played, of its
/// length. Its k-th frame (1 up) takes the share k / `length`, the last one 1 exactly, however the pieces cut it, so
/// that a fade started anew or taken over from a twin moves on as one alone. A piece hears it either frame by frame
/// (ShareAt(), or SharesOver() as a line across the piece that ends where the fade ends), or as the shares at its two
/// ends (Share() and ShareAfter()), as a phase offset's fade spreads them across the whole piece (YPhaseFade).
struct FadeProgress
{
    int length = 0; ///< frames; 0 where no fade has run
    int done = 0;   ///< of them, played

    /// From 0 over `frames`; none where `frames` is 0.
    void Start(int frames) noexcept
    {
        length = std::max(frames, 0);
        done = 0;
    }

    bool IsUnderWay() const noexcept { return done < length; }

    /// Frames of the fade still to come.
    int Left() const noexcept { return length - done; }

    /// Of a piece of `frames`, those that the fade still covers.
    int CoveredOf(int frames) const noexcept { return std::clamp(frames, 0, Left()); }

    /// The share reached before the piece under way: 1 once the fade has ended, 0 where none has run.
    double Share() const noexcept { return length > 0 ? static_cast<double>(done) / length : 0.0; }

    /// The share at the frame `frame` (0 up) of the next piece: 1 from the fade's last frame on.
    double ShareAt(int frame) const noexcept
    {
        const int reached = done + frame + 1;
        return reached >= length ? 1.0 : static_cast<double>(reached) / length;
    }

    /// The share reached at the end of a piece of `frames`: 1 where the fade ends within it, or none runs.
    double ShareAfter(int frames) const noexcept
    {
        const int covered = CoveredOf(frames);
        return covered == Left() ? 1.0 : static_cast<double>(done + covered) / length;
    }

    /// The shares over a piece of `frames`, the fade's last frame 1 where it ends within the piece.
    YAudioFilters::FadeShares SharesOver(int frames) const noexcept
    {
        return YAudioFilters::FadeShares::Across(Share(), ShareAfter(frames), CoveredOf(frames));
    }

    /// Moves the fade on past a piece of `frames`.
    void MoveOn(int frames) noexcept { done += CoveredOf(frames); }
};
