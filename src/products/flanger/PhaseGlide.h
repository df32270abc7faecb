#pragma once

#include "plugin/core/parameters/FadeProgress.h"
#include "plugin/core/parameters/YPhaseFade.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

/// A channel's phase offset, in cycles ahead of the LFO, on its way from where it was heard to where the settings put
/// it, the shorter way round. Where the way allows, it glides, and the swept line's reads move along with it, so that
/// the feedback loop hears one reading all the way: a fade between the reads at the two offsets feeds the loop their
/// mix, which no offset on the way plays, and which comes back round the loop for as long as its echoes last. Where
/// a glide would have to sweep the reads faster than the LFO's own speed allows, it fades instead (YPhaseFade), over
/// as long as its owner gives. A new setting meanwhile goes on from where the reads stand. Audio thread.
class PhaseGlide
{
public:
    /// How the offset is heard over a piece.
    struct Piece
    {
        YPhaseFade fade;   ///< the offsets read where the piece starts, and the fade between them, in cycles
        double step = 0.0; ///< in cycles a frame by which both move on over the piece
    };

    /// Forgets what was heard, as before the first piece.
    void Reset() noexcept { *this = {}; }

    /// The offset over a piece of `frames`, towards `wanted`: a new one (other than by whole cycles) glides from where
    /// the offset stands over as many frames as `length` gives for the way in cycles, or where that gives 0, fades into
    /// it from there over `fadeFrames` (at least 1). A glide that would end within the piece ends with it. Nothing
    /// heard yet starts at `wanted`.
    template <typename Length>
    Piece Take(double wanted, int frames, int fadeFrames, Length&& length) noexcept
    {
        if (std::isnan(heard_))
            Land(wanted);
        else if (SoundingCycles(wanted - wanted_) != 0.0)
            Start(wanted, fadeFrames, std::forward<Length>(length));
        return Advance(frames);
    }

    /// Ends a glide or a fade at `offset`, where the settings are taken at once.
    void Land(double offset) noexcept
    {
        heard_ = offset;
        to_ = offset;
        wanted_ = offset;
        left_ = 0;
        fade_ = {};
    }

    /// Whether the offset has yet to reach where the settings put it.
    bool IsUnderWay() const noexcept { return left_ > 0 || fade_.IsUnderWay(); }

    /// Whether `wanted` puts the offset elsewhere than the settings last did, other than by whole cycles, once a piece
    /// has been heard.
    bool MovesTo(double wanted) const noexcept
    {
        return !std::isnan(heard_) && SoundingCycles(wanted - wanted_) != 0.0;
    }

    /// Where the reads stand after the last piece, in cycles; within a fade under way, as far between its ends as it
    /// has got.
    double GetStanding() const noexcept;

private:
    template <typename Length>
    void Start(double wanted, int fadeFrames, Length&& length) noexcept
    {
        const double from = GetStanding();
        const double way = SoundingCycles(wanted - from);
        Land(from);
        wanted_ = wanted;
        if (way == 0.0)
            return;
        if (const int glideFrames = length(way); glideFrames > 0)
        {
            to_ = from + way;
            left_ = glideFrames;
            return;
        }
        fadeFrom_ = from;
        heard_ = from + way;
        to_ = heard_;
        fade_.Start(std::max(fadeFrames, 1));
    }

    Piece Advance(int frames) noexcept;

    /// Where the last piece ended, in cycles, or where a fade under way goes; NaN before the first piece.
    double heard_ = std::numeric_limits<double>::quiet_NaN();
    double to_ = 0.0;     ///< where the glide goes, the shorter way round from where it started
    double wanted_ = 0.0; ///< as the settings last put it
    int left_ = 0;        ///< frames of the glide
    double fadeFrom_ = 0.0;
    FadeProgress fade_; ///< from `fadeFrom_` into `heard_`
};
