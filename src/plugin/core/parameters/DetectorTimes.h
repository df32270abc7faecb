#pragma once

#include "dsp/levels/TimeConstant.h"
#include "plugin/core/parameters/YParameterDescription.h"

#include <cmath>

// A level detector's time moved by a host glides over the block by even ratios, as between a time in milliseconds and
// one in seconds. Glided itself, the retention stays near the shorter time for most of the way, and the time glided
// evenly near the longer one, where no setting on the way stays long. Taken at once, a much shorter time closes the
// gap between where the level stands and where it would follow to within a few samples, which steps the sound that
// the level drives.

/// A detector's retention at a sample of a block: a ramp held still holds the retention itself, and one that moves
/// glides the logarithm of the detector's time (LogOfDetectorTime()).
inline double RetentionAt(const YBlockRamp& ramp, int sample) noexcept
{
    return ramp.moving ? 1.0 - std::exp(-ramp.At(sample)) : ramp.start;
}

/// The logarithm of the samples, about, that a detector of `retention` (0..1) takes to follow a change, which
/// RetentionAt() glides: ln(1 / (1 - retention)).
inline double LogOfDetectorTime(double retention) noexcept
{
    return -std::log(1.0 - retention);
}

/// The ramp that RetentionAt() reads over a block of `frames` whose sample `i` has the time `seconds.At(i)` moved
/// towards: held, the retention of the time at the block's start; moving, from the start's time to that at the block's
/// end, which the next block starts from.
inline YBlockRamp RetentionRampOf(const YBlockRamp& seconds, int frames, double sampleRate) noexcept
{
    const double from = OnePoleRetention(seconds.start, sampleRate);
    if (!seconds.moving || frames < 1)
        return {.start = from};
    const double start = LogOfDetectorTime(from);
    const double end = LogOfDetectorTime(OnePoleRetention(seconds.At(frames), sampleRate));
    return {.start = start, .step = (end - start) / frames, .moving = true};
}
