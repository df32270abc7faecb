/*
 * Turns a source of -1..1 into a parameter position: inversion flips the sign first, then the mode
 * places the sweep.
 */
#include "plugin/modulators/targets/RangeMapping.h"

#include <algorithm>

double MapValueToParameterRange(double source, double value, double maxValue, double range, YRangeMode mode,
                                bool invert) noexcept
{
    const double swing = invert ? -source : source;
    const double share = (swing + 1.0) * 0.5;
    const double halfRange = range * 0.5;

    switch (mode)
    {
    case YRangeMode::UpAndDown:
        return value + swing * std::min({halfRange, value, 1.0 - value});
    case YRangeMode::FullRange:
        // The centre stays half a range away from both ends: value 0.9 with range 0.4 is centred
        // on 0.8 and sweeps 0.6 to 1.
        return std::max(halfRange, std::min(value, 1.0 - halfRange)) + swing * halfRange;
    case YRangeMode::UpOnly:
        return value + share * std::min(range, 1.0 - value);
    case YRangeMode::DownOnly:
        return value - share * std::min(range, value);
    case YRangeMode::Interval:
        return value + share * (maxValue - value);
    }
    return value;
}
