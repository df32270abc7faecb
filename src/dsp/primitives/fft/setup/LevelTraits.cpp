#include "dsp/primitives/fft/setup/LevelTraits.h"

namespace prim::fft
{
namespace
{

constexpr SplitRule kLevel0Splits[] = {{11, 0, 0}, {13, 6, 0}, {15, 7, 0}, {16, 8, 0}, {19, 10, 0}};
constexpr SplitRule kLevel1And2Splits[] = {{17, 3, 9}, {18, 4, 10}, {21, 5, 13}, {22, 8, 15}};
constexpr SplitRule kLevel3And4Splits[] = {{18, 4, 10}, {20, 6, 13}, {23, 8, 14}};

} // namespace

constinit const LevelTraits kLevelTraits[kPrimLevelCount] = {
    // lanes, last real codelet, last direct, first tiled, schedule, splits
    {1, 5, 10, 0, {}, kLevel0Splits},
    {4, 4, 16, 20, ScheduleRule::Mixed, kLevel1And2Splits},
    {4, 4, 17, 19, ScheduleRule::Radix4First, kLevel1And2Splits},
    {4, 4, 17, 19, ScheduleRule::Radix4First, kLevel3And4Splits},
    {8, 4, 17, 19, ScheduleRule::Radix4Last, kLevel3And4Splits},
};

} // namespace prim::fft
