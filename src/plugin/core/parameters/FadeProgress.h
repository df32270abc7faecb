#pragma once

#include "dsp/delay/DelayFade.h"

#include <algorithm>

/// How far a fade that moves on over the host's pieces has got, before its easing: it goes from `share` to 1 over the
/// `left` frames still to come, evenly, so that a fade started anew or taken over from a twin moves on as one alone.
/// A piece hears it either frame by frame, ending where the fade ends (SharesOver()), or as the shares at its two ends
/// (`share` and ShareAfter()), as a phase offset's fade spreads them across the whole piece (YPhaseFade).
struct FadeProgress
{
    double share = 0.0; ///< 0..1
    int left = 0;       ///< frames; 0 where no fade runs

    /// From 0 over `frames`; none where `frames` is 0.
    void Start(int frames) noexcept
    {
        share = 0.0;
        left = frames;
    }

    bool IsUnderWay() const noexcept { return left > 0; }

    /// Of a piece of `frames`, those that the fade still covers.
    int CoveredOf(int frames) const noexcept { return std::min(frames, left); }

    /// The share reached at the end of a piece of `frames`: 1 where the fade ends within it, or none runs.
    double ShareAfter(int frames) const noexcept
    {
        const int covered = CoveredOf(frames);
        return covered == left ? 1.0 : share + (1.0 - share) * covered / left;
    }

    /// The shares over a piece of `frames`, the fade's last frame 1 where it ends within the piece.
    YAudioFilters::FadeShares SharesOver(int frames) const noexcept
    {
        return YAudioFilters::FadeShares::Across(share, ShareAfter(frames), CoveredOf(frames));
    }

    /// Moves the fade on past a piece of `frames`.
    void MoveOn(int frames) noexcept
    {
        const int covered = CoveredOf(frames);
        share = ShareAfter(frames);
        left -= covered;
    }
};
