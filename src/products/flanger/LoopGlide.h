#pragma once

#include "plugin/core/parameters/YParameterDescription.h"

#include <cmath>
#include <limits>

/// A setting of what the flanger's feedback loop is fed or feeds back, its feedback or its saturation, gliding from
/// where it was heard to where the settings put it over as long as the loop's echoes of what it held take to fall
/// away, and the host's block at least: a change within a few rounds of the loop brings its echoes of the old sound
/// back beside the new one at another phase, louder than either setting, where a glide over the echoes' fall passes
/// through the settings on its way. A new setting meanwhile glides on from where it got to. Audio thread.
class LoopGlide
{
public:
    /// Forgets what was heard, as before the first piece.
    void Reset() noexcept { *this = {}; }

    /// The setting over a piece of `frames`, towards what `real` now holds: a new value starts a glide from where it
    /// stands over `glideFrames`. A glide that would end within the piece ends with it. Nothing heard yet starts
    /// there.
    YBlockRamp Take(YParameterDescription::Real& real, int frames, int glideFrames) noexcept;

    /// Ends a glide at `value`, where the settings are taken at once.
    void Land(double value) noexcept
    {
        heard_ = value;
        to_ = value;
        left_ = 0;
    }

    /// Whether a glide has yet to reach where the settings put it.
    bool IsUnderWay() const noexcept { return left_ > 0; }

    /// Where the last piece ended, 0 before the first.
    double GetHeard() const noexcept { return std::isnan(heard_) ? 0.0 : heard_; }

private:
    /// Where the last piece ended, or NaN before the first.
    double heard_ = std::numeric_limits<double>::quiet_NaN();
    double to_ = 0.0;
    int left_ = 0; ///< frames
};
