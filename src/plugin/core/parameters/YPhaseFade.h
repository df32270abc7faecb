#pragma once

#include "dsp/delay/DelayFade.h"
#include "plugin/core/parameters/YParameterDescription.h"

/// A phase offset, in cycles, that a real parameter's value maps to, as it is heard over a piece of the host's block
/// in which the value moves: what reads a shape at the offset reads it at the offsets of both ends and fades from the
/// one to the other across the host's block, also when the block comes in pieces. Gliding along the way instead would
/// run the reading through as much of its shape as the offset moves, within a block: a sweep far faster than the
/// shape's own, where a fade gives no sample beyond what either offset gives.
///
/// Frame i of a piece of n takes the share firstShare + (lastShare - firstShare) (i + 1) / n of what the offset `to`
/// gives, and the rest of what `from` gives (SharesOver()); the last frame of the host's block hears `to` alone.
struct YPhaseFade
{
    double from = 0.0; ///< cycles
    double to = 0.0;   ///< cycles; `from` where nothing fades
    double firstShare = 0.0;
    double lastShare = 1.0;
    bool fades = false; ///< whether the two offsets read differently

    /// How far the fade gets over a piece of `frames` (YAudioFilters::DelayFade mixes the two sides at each share);
    /// the old side alone where nothing fades.
    YAudioFilters::FadeShares SharesOver(int frames) const noexcept
    {
        return fades ? YAudioFilters::FadeShares::Across(firstShare, lastShare, frames)
                     : YAudioFilters::FadeShares{.first = 0.0};
    }

    /// Both offsets added up, as a channel's offset and a shift of what reads there by a phase of its own: over the
    /// shares of `a` where it fades, else of `b`. Where a host moves both in one block, they fade alike.
    static YPhaseFade Sum(const YPhaseFade& a, const YPhaseFade& b) noexcept
    {
        const YPhaseFade& shares = a.fades ? a : b;
        return {.from = a.from + b.from,
                .to = a.to + b.to,
                .firstShare = shares.firstShare,
                .lastShare = shares.lastShare,
                .fades = a.fades || b.fades};
    }
};

/// The offset that a real parameter's value maps to through `toCycles` over a block whose ramp ends are `ends`
/// (YParameterDescription::Real::TakeRampEnds()). A glide across the host's block fades between the offsets of the
/// values that it goes from and to, by how far the block has got; where the value moved on within the piece, the
/// piece fades from where the glide had got to the new value.
template <typename ToCycles>
YPhaseFade FadePhase(const YParameterDescription::Real::RampEnds& ends, ToCycles toCycles) noexcept
{
    const auto at = [&toCycles](const YRampPoint& point) {
        const double from = toCycles(point.from);
        return from + SoundingCycles(toCycles(point.to) - from) * point.share;
    };
    const auto between = [](double from, double to, double firstShare, double lastShare) {
        return YPhaseFade{.from = from,
                          .to = to,
                          .firstShare = firstShare,
                          .lastShare = lastShare,
                          .fades = SoundingCycles(to - from) != 0.0};
    };
    if (!ends.moving)
        return {.from = at(ends.end), .to = at(ends.end)};
    // The piece where the glide ends reaches its goal alone.
    const bool sameGlide = ends.start.to == ends.end.to && (ends.start.from == ends.end.from || ends.end.share >= 1.0);
    YPhaseFade fade =
        sameGlide ? between(toCycles(ends.start.from), toCycles(ends.start.to), ends.start.share, ends.end.share)
                  : between(at(ends.start), at(ends.end), 0.0, 1.0);
    // Whole cycles apart, the two read alike: the offset that the piece ends at is read alone.
    if (!fade.fades)
        return {.from = at(ends.end), .to = at(ends.end)};
    return fade;
}
