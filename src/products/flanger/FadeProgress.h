#pragma once

#include "dsp/delay/DelayFade.h"

#include <algorithm>

/// How far a fade that moves on over host's pieces has got, before its easing: it goes from `share` to 1 over the
/// `left` frames still to come, evenly, so that a fade started anew or taken over from a twin moves on as one alone.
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

    /// The shares over a piece of `frames`, the fade's last frame 1 where it ends within the piece.
    YAudioFilters::FadeShares SharesOver(int frames) const noexcept
    {
        const int covered = CoveredOf(frames);
        return YAudioFilters::FadeShares::Across(share, ShareAfter(covered), covered);
    }

    /// Moves the fade on past a piece of `frames`.
    void MoveOn(int frames) noexcept
    {
        const int covered = CoveredOf(frames);
        share = ShareAfter(covered);
        left -= covered;
    }

private:
    double ShareAfter(int covered) const noexcept
    {
        return covered == left ? 1.0 : share + (1.0 - share) * covered / left;
    }
};
