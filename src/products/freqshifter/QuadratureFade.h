#pragma once

#include "dsp/primitives/Sideband.h"

/// The frequency shifter's fades between two ways of splitting or filtering the signal, each of which has settled on
/// it: each sample of the fade lies between what the two give.
namespace QuadratureFade
{
/// The share of the way faded into, from a join's share: eased at both ends, so that the slope of what passes does
/// not bend where the fade starts and ends. Its steepest slope, midway, is 1.5 times that of a straight fade.
inline double Eased(double share) noexcept
{
    return share * share * (3.0 - 2.0 * share);
}

/// What lies the share `share` of the way from `from` to `to`.
inline QuadratureSample Blend(QuadratureSample from, QuadratureSample to, double share) noexcept
{
    return {.lagging = from.lagging + (to.lagging - from.lagging) * share,
            .leading = from.leading + (to.leading - from.leading) * share};
}
} // namespace QuadratureFade
