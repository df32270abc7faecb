/*
 * Moves the two corners by interpolating their periods, the reciprocals of the frequencies, over a
 * counted number of frames. Next() decides for each piece whether to land, start, wait or move on,
 * and Start() sets the glide's origin and length.
 */
#include "products/flanger/BandGlide.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

void BandGlide::Start(const WetBand& heard, int glideFrames, double fastestPeriodStep) noexcept
{
    fromPeriod_ = 1.0 / heard.lowPass;
    fromHighPassPeriod_ = 1.0 / heard.highPass;
    const double periodWay =
        std::max(std::abs(1.0 / to_.lowPass - fromPeriod_), std::abs(1.0 / to_.highPass - fromHighPassPeriod_));
    // From 1000 to 500 Hz a period grows by 0.001 s, so a step of 0.000001 s asks for about 1000
    // frames, even if glideFrames is 480. The 1 keeps the division by length_ valid.
    length_ = std::max({glideFrames, 1, static_cast<int>(std::ceil(periodWay / fastestPeriodStep))});
    left_ = length_;
}

WetBand BandGlide::Next(const WetBand& heard, const WetBand& wanted, int frames, int glideFrames,
                        double fastestPeriodStep, bool waits) noexcept
{
    // An unset corner is 0 and has no period to divide by, so the wanted band is taken at once.
    if (!IsSet(heard) || !IsSet(wanted) || (!(wanted == to_) && heard == wanted))
    {
        Land(wanted);
        return wanted;
    }
    if (!(wanted == to_))
    {
        to_ = wanted;
        Start(heard, glideFrames, fastestPeriodStep);
    }
    if (left_ == 0)
        return to_;
    if (waits)
    {
        waited_ = true;
        return heard;
    }
    // The wait may have been long: the glide takes its length from where it then stands.
    if (std::exchange(waited_, false))
        Start(heard, glideFrames, fastestPeriodStep);
    left_ = std::max(left_ - frames, 0);
    if (left_ == 0)
        return to_;
    // Halfway from 1000 to 500 Hz the period is 0.0015 s, which is about 667 Hz, not 750.
    const double share = static_cast<double>(length_ - left_) / length_;
    return {.lowPass = 1.0 / (fromPeriod_ + (1.0 / to_.lowPass - fromPeriod_) * share),
            .highPass = 1.0 / (fromHighPassPeriod_ + (1.0 / to_.highPass - fromHighPassPeriod_) * share)};
}
