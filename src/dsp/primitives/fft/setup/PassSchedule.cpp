#include "dsp/primitives/fft/setup/PassSchedule.h"

namespace prim::fft
{
namespace
{

/// Above this order `ScheduleRule::Radix4First` runs the passes of the other rules.
constexpr int kLastRadix4FirstOrder = 17;

/// Radix 8 unless that would leave a single stage, or there are only two.
constexpr bool Radix8Fits(int stagesLeft)
{
    return stagesLeft == 3 || stagesLeft >= 5;
}

constexpr bool MixedRuleOpensWithRadix8(int order)
{
    return order == 7 || order == 10 || order == 11 || order == 13 || order == 14;
}

template <class TakesRadix8>
PassSchedule Schedule(int stages, TakesRadix8 takesRadix8)
{
    PassSchedule schedule;
    while (stages > 0)
    {
        const bool radix8 = takesRadix8(stages);
        schedule.radices[schedule.count++] = radix8 ? 8 : 4;
        stages -= radix8 ? 3 : 2;
    }
    return schedule;
}

} // namespace

PassSchedule SchedulePasses(ScheduleRule rule, int order)
{
    const int stages = order - kFirstPassOrder;
    if (rule == ScheduleRule::Radix4First && order <= kLastRadix4FirstOrder)
        return Schedule(stages, [](int left) { return left % 3 == 0; });

    const bool opensWithRadix8 = stages == 3 || (rule == ScheduleRule::Mixed && MixedRuleOpensWithRadix8(order));
    return Schedule(stages, [=](int left) { return left == stages ? opensWithRadix8 : Radix8Fits(left); });
}

PassSchedule ScheduleColumnPasses(int rowOrder)
{
    return Schedule(rowOrder, Radix8Fits);
}

} // namespace prim::fft
