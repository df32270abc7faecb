#include "plugin/modulation/LoopGlide.h"

#include "dsp/delay/LoopEchoes.h"

#include <algorithm>
#include <cmath>

YBlockRamp LoopGlide::Take(YParameterDescription::Real& real, int frames, int hostFrames, int echoFallFrames) noexcept
{
    // The value's own ramp across the host's block is taken too, so that it knows the piece as heard, and a glide of
    // the whole host's block lies within this one's.
    const YBlockRamp own = real.TakeRamp(frames);
    const double wanted = real.value;
    if (std::isnan(heard_))
    {
        heard_ = own.start;
        to_ = own.start;
    }
    if (wanted != to_)
    {
        from_ = heard_;
        to_ = wanted;
        left_ = std::max({hostFrames, echoFallFrames, 1});
        length_ = left_;
        // A loop that lags behind a falling gain rings no louder than the gain it falls from: that one straight.
        byRounds_ = way_ == Way::ByLoopRounds && std::abs(to_) > std::abs(from_);
    }
    movedByRounds_ = false;
    if (frames < 1)
        return {.start = heard_};
    if (!byRounds_ || left_ == 0)
        return GlideOn(heard_, to_, left_, frames);
    // Along the rounds' way the piece ends where its share of the glide has covered as much of it.
    const double start = heard_;
    coveredBefore_ = 1.0 - static_cast<double>(left_) / length_;
    left_ = std::max(left_ - frames, 0);
    coveredAfter_ = 1.0 - static_cast<double>(left_) / length_;
    heard_ = left_ == 0 ? to_ : GetRoundsWay().At(coveredAfter_);
    movedByRounds_ = true;
    return {.start = start, .step = (heard_ - start) / frames, .moving = true};
}

void LoopGlide::FollowRounds(std::span<double> values) const noexcept
{
    const RoundsWay way = GetRoundsWay();
    const auto frames = static_cast<double>(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = way.At(coveredBefore_ + (coveredAfter_ - coveredBefore_) * static_cast<double>(i) / frames);
}

LoopGlide::RoundsWay LoopGlide::GetRoundsWay() const noexcept
{
    const double fromRounds = ToLoopRounds(from_);
    return {.fromRounds = fromRounds, .rounds = ToLoopRounds(to_) - fromRounds};
}

namespace
{
/// Keeps the way along the rounds finite at full feedback, where a loop never settles.
constexpr double kRoundsMargin = 0.01;
} // namespace

double LoopGlide::ToLoopRounds(double gain) noexcept
{
    const double magnitude = std::min(std::abs(gain), 1.0);
    return std::copysign(std::log((1.0 + kRoundsMargin) / (1.0 + kRoundsMargin - magnitude)), gain);
}

double LoopGlide::FromLoopRounds(double rounds) noexcept
{
    return std::copysign((1.0 + kRoundsMargin) * -std::expm1(-std::abs(rounds)), rounds);
}

YBlockRamp GlideOn(double& heard, double to, int& left, int frames) noexcept
{
    if (left == 0)
        return {.start = heard};
    const double start = heard;
    if (left <= frames)
    {
        heard = to;
        left = 0;
    }
    else
    {
        heard += (to - heard) * frames / left;
        left -= frames;
    }
    return {.start = start, .step = (heard - start) / frames, .moving = true};
}

int LoopGlide::GetEchoFallLength(double gain, double roundFrames, double sampleRate) noexcept
{
    const double longest = kLongestSeconds * sampleRate;
    // Echoes that never fall, or of a gain that is NaN, take infinitely many rounds: the longest.
    const double frames = LoopEchoes::RoundsToFall(gain, kEchoFall) * roundFrames;
    return static_cast<int>(std::ceil(frames < longest ? frames : longest));
}
