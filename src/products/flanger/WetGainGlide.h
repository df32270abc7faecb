#pragma once

#include "plugin/core/parameters/YParameterDescription.h"

#include <limits>

/// A parameter that scales what the flanger's swept line plays, its depth or its jet. Where a change of it is taken
/// at once, as in a block where a switch moves too, the line still holds what the old settings fed it, which heard at
/// once at the new gain could be louder than either setting, and which a glide that starts at once would still play
/// at nearly the new gain as it ends. So the value holds where it was heard until the line has played that out, and
/// then glides over the host's block. A host's move meanwhile glides on from where it got to, over the rest of that
/// glide or its own block. Likewise a move that plays the line louder waits where it was heard while what the loop is
/// fed or feeds back still falls: the line rings on at nearly the old feedback and saturation for as long as their
/// echoes take to fall, and heard at the new, louder gain meanwhile it plays louder than either setting. Audio thread.
class WetGainGlide
{
public:
    /// A value over a piece: `start` for the first `held` frames and the one after them, and from there on a step a
    /// frame, on a glide from `from` to `to`, which may span more pieces.
    struct Ramp
    {
        double start = 0.0;
        double step = 0.0;
        int held = 0;
        bool moving = false;
        double from = 0.0;
        double to = 0.0;

        double At(int sample) const noexcept { return sample <= held ? start : start + (sample - held) * step; }

        /// How far the value has got along its glide at `sample`, 0 where the glide starts and 1 where it ends; only
        /// where `to` differs from `from`.
        double ShareAt(int sample) const noexcept { return (At(sample) - from) / (to - from); }

        /// What `map` gives at `sample`, in a straight line from what it gives where the glide starts to what it gives
        /// where it ends, as far as the value has got: so that what a gain of the value scales fades from the one
        /// setting's sound to the other's, where a gain that bends on the way would make all of its change where it
        /// moves and none where it holds.
        template <typename Map>
        double MapAlong(Map map, int sample) const noexcept
        {
            const double first = map(from);
            if (to == from)
                return first;
            return first + (map(to) - first) * ShareAt(sample);
        }
    };

    /// Forgets what was heard, as before the first piece.
    void Reset() noexcept { *this = {}; }

    /// The parameter's ramp for a piece of `frames`, for a line that plays what it was fed for `flushFrames` more at
    /// most; `hostFrames` is what is left of the host's block from the piece on. Where `waits` at a piece in which a
    /// move starts, or at one that follows such a piece, the value holds where it was heard over the piece, and once
    /// it no longer waits glides over the host's block in which it started to.
    Ramp Take(YParameterDescription::Real& real, int frames, int hostFrames, int flushFrames,
              bool waits = false) noexcept;

    bool IsUnderWay() const noexcept { return heldLeft_ > 0 || glideLeft_ > 0; }

    /// Where the last piece ended, or NaN before the first.
    double GetHeard() const noexcept { return heard_; }

private:
    /// Where the last piece ended, or NaN before the first.
    double heard_ = std::numeric_limits<double>::quiet_NaN();
    /// Where a change taken at once goes, in how many frames it starts to and in how many more it gets there.
    double target_ = 0.0;
    double glideFrom_ = 0.0; ///< where the glide to `target_` started
    int heldLeft_ = 0;
    int glideLeft_ = 0;
    bool waiting_ = false; ///< over the last piece
};
