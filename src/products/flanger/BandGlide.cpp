#include "products/flanger/BandGlide.h"

#include <algorithm>
#include <cmath>

namespace
{
bool IsSet(const WetBand& band) noexcept
{
    return band.lowPass > 0.0 && band.highPass > 0.0;
}

bool operator==(const WetBand& a, const WetBand& b) noexcept
{
    return a.lowPass == b.lowPass && a.highPass == b.highPass;
}
} // namespace

WetBand BandGlide::Next(const WetBand& heard, const WetBand& wanted, int frames, int glideFrames,
                        double fastestPeriodStep) noexcept
{
    if (!IsSet(heard) || !IsSet(wanted) || (!(wanted == to_) && heard == wanted))
    {
        Land(wanted);
        return wanted;
    }
    if (!(wanted == to_))
    {
        fromPeriod_ = 1.0 / heard.lowPass;
        fromHighPassPeriod_ = 1.0 / heard.highPass;
        to_ = wanted;
        const double periodWay = std::max(std::abs(1.0 / wanted.lowPass - fromPeriod_),
                                          std::abs(1.0 / wanted.highPass - fromHighPassPeriod_));
        length_ = std::max({glideFrames, 1, static_cast<int>(std::ceil(periodWay / fastestPeriodStep))});
        left_ = length_;
    }
    left_ = std::max(left_ - frames, 0);
    if (left_ == 0)
        return to_;
    const double share = static_cast<double>(length_ - left_) / length_;
    return {.lowPass = 1.0 / (fromPeriod_ + (1.0 / to_.lowPass - fromPeriod_) * share),
            .highPass = 1.0 / (fromHighPassPeriod_ + (1.0 / to_.highPass - fromHighPassPeriod_) * share)};
}
