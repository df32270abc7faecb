#pragma once

#include "dsp/primitives/PrimCpuLevel.h"
#include "dsp/primitives/fft/setup/PassSchedule.h"

#include <span>

namespace prim::fft
{

/// How a complex transform that is too long to run directly is cut into rows.
struct SplitRule
{
    int fromOrder; ///< the rule holds from this complex order up to that of the next rule
    int rowOrder;  ///< there are 2^rowOrder rows; 0 at level 0 asks for radix-2 passes over direct transforms instead
    int tileOrder; ///< levels 1 to 4: the passes across the rows work on tiles of 2^tileOrder points
};

/// What sets the transforms of one processor level apart. The orders are complex orders, one below the real order,
/// unless their name says otherwise.
struct LevelTraits
{
    int lanes;                 ///< points to a vector: 1, 4 or 8
    int lastRealCodeletOrder;  ///< a real order
    int lastDirectOrder;       ///< longer transforms are split
    int firstTiledOrder;       ///< from here on, levels 1 to 4 reverse the bits tile by tile
    ScheduleRule scheduleRule; ///< levels 1 to 4
    std::span<const SplitRule> splitRules;
};

/// Indexed by the processor level.
extern const LevelTraits kLevelTraits[kPrimLevelCount];

} // namespace prim::fft
