#pragma once

namespace prim::fft
{

/// The radices, 4 or 8, of a run of decimation-in-time passes. The builder of a twiddle table and the kernel that
/// reads the table must be given the same schedule.
struct PassSchedule
{
    static constexpr int kMaxPasses = 12;

    int count = 0;
    int radices[kMaxPasses] = {};
};

/// How a level orders the passes of a direct transform.
enum class ScheduleRule
{
    Mixed,       ///< level 1: radix 8 in the middle, and from the second pass on at some orders
    Radix4First, ///< levels 2 and 3: the radix-4 passes that the order needs, then radix 8 to the end
    Radix4Last   ///< level 4: radix 4 up to 16 points, then radix 8, then the radix-4 passes that the order needs
};

/// The first pass of every direct transform is radix 4, needs no twiddles and is in no schedule.
inline constexpr int kFirstPassOrder = 2;

/// The passes that follow the first in a transform of 2^order points, for an order of 4 to 26.
PassSchedule SchedulePasses(ScheduleRule rule, int order);

/// The passes across the 2^rowOrder rows of a large split, for an order of 2 or more.
PassSchedule ScheduleColumnPasses(int rowOrder);

} // namespace prim::fft
