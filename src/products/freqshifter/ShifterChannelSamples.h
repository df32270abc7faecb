#pragma once

#include "dsp/primitives/DenormalGuard.h"
#include "products/freqshifter/ShifterChannel.h"

// What each sample of a frequency shifter's channel passes, inline in every part of the channel that runs samples.

inline double ShifterChannel::Shift(const YShapeJoin::Reader& shape, int frame, QuadratureSample split, double& phase,
                                    double increment) noexcept
{
    constexpr double kQuarterCycle = 0.25;
    const double shifted = split.leading * double{shape(phase, frame)} +
                           split.lagging * double{shape(phase + kQuarterCycle, frame)} + kDenormalGuard;
    phase += increment;
    return shifted;
}

inline float ShifterChannel::Mix(float dry, double shifted, double mix) noexcept
{
    return static_cast<float>((1.0 - mix) * dry + mix * shifted);
}
