#include "products/phaser/SweepEnds.h"

#include <algorithm>
#include <cmath>

namespace
{
/// The LFO's share of its swing, as the held mapping takes it.
double ShareOf(float lfo) noexcept
{
    return (static_cast<double>(lfo) + 1.0) * 0.5;
}

/// The corner between `ends` at the LFO's `share` (0..1) of its swing.
double MapShare(ShapeMode mode, double share, const SweepEnds::Corners& ends) noexcept
{
    switch (mode)
    {
    case ShapeMode::Linear:
        return ends.from + share * (ends.to - ends.from);
    case ShapeMode::Squared:
        return ends.from + share * share * (ends.to - ends.from);
    case ShapeMode::Logarithmic:
        return ends.from * std::pow(ends.to / ends.from, share);
    }
    return ends.from;
}

/// The point `share` of the way from `from` to `to` in the mode's domain, and `to` itself at 1.
double Between(ShapeMode mode, double from, double to, double share) noexcept
{
    if (share >= 1.0)
        return to;
    if (mode == ShapeMode::Logarithmic)
        return from * std::pow(to / from, share);
    return from + share * (to - from);
}

/// What a stage's memory is multiplied by where the ends move its corner from `from` to `to`: k(to) / k(from) where the
/// corner falls, with the scale k = sqrt(1 - c^2) = 2 sqrt(w) / (1 + w) of the coefficient c = (1 - w) / (1 + w), and 1
/// where it rises, or where a corner lies at or below 0, where the stage has no such scale.
float MemoryScale(double from, double to) noexcept
{
    if (!(from > 0.0 && to > 0.0) || from == to)
        return 1.0f;
    const double squared = to * (1.0 + from) * (1.0 + from) / (from * (1.0 + to) * (1.0 + to));
    return squared < 1.0 ? std::sqrt(static_cast<float>(squared)) : 1.0f;
}

/// The delay of a stage of corner `w` as a glide counts it, in samples: 1 / w, its delay at DC, up to w = 1, and 2 - w
/// beyond, which falls as fast as the stage's delay at the Nyquist frequency, w, grows there.
double DelayCoordinate(double w) noexcept
{
    return w <= 1.0 ? 1.0 / w : 2.0 - w;
}

double CornerAtDelayCoordinate(double delay) noexcept
{
    return delay >= 1.0 ? 1.0 / delay : 2.0 - delay;
}

/// A stage's coefficient c = (1 - w) / (1 + w) at the corner w.
double CoefficientOf(double w) noexcept
{
    return (1.0 - w) / (1.0 + w);
}

double CornerOfCoefficient(double c) noexcept
{
    return (1.0 - c) / (1.0 + c);
}

/// How far a stage's delay (DelayCoordinate()) may move in a sample, where it falls and where it grows, and how far its
/// coefficient may.
struct MostSteps
{
    double falling = 0.0;
    double growing = 0.0;
    double coefficient = 0.0;
};

MostSteps GetMostSteps(int stageCount, double perHertz) noexcept
{
    const double stages = std::max(stageCount, 1);
    const auto most = [stages](double pitch) { return 2.0 * std::tanh(std::abs(std::log(pitch)) / (2.0 * stages)); };
    return {.falling = most(1.0 + SweepEnds::kFastestGlide),
            .growing = most(1.0 - SweepEnds::kFastestGlide),
            .coefficient = SweepEnds::kFastestCoefficientSweep * perHertz * 0.5};
}

/// The corner that a stage heard at `heard` reaches in a sample on its way to `wanted`, at the fastest that both its
/// delay and its coefficient may move: `wanted` itself where that is near enough.
double ReachedCorner(double heard, double wanted, const MostSteps& most) noexcept
{
    const double delay = DelayCoordinate(heard);
    const double wantedDelay = DelayCoordinate(wanted);
    const bool falls = wantedDelay < delay;
    const double step = falls ? most.falling : most.growing;
    const double byDelay =
        std::abs(wantedDelay - delay) <= step ? wanted : CornerAtDelayCoordinate(falls ? delay - step : delay + step);
    const double coefficient = CoefficientOf(heard);
    const double wantedCoefficient = CoefficientOf(wanted);
    const double byCoefficient =
        std::abs(wantedCoefficient - coefficient) <= most.coefficient
            ? wanted
            : CornerOfCoefficient(coefficient + std::copysign(most.coefficient, wantedCoefficient - coefficient));
    // Both lie between `heard` and `wanted`: the nearer of the two holds.
    return wanted > heard ? std::min(byDelay, byCoefficient) : std::max(byDelay, byCoefficient);
}

/// The share of the way from the corner `heard` to `wanted`, in the mode's domain, along which its delay moves by no
/// more than `most` allows. All of it where a corner lies at or below 0, which an LFO beyond its swing can ask for:
/// such a stage has no delay to keep.
double Reach(ShapeMode mode, double heard, double wanted, const MostSteps& most) noexcept
{
    if (!(heard > 0.0 && wanted > 0.0) || heard == wanted)
        return 1.0;
    const double reached = ReachedCorner(heard, wanted, most);
    if (reached == wanted)
        return 1.0;
    if (mode == ShapeMode::Logarithmic)
        return std::log(reached / heard) / std::log(wanted / heard);
    return (reached - heard) / (wanted - heard);
}
} // namespace

void SweepEnds::Prepare(double sampleRate, double from, double to) noexcept
{
    perHertz_ = 2.0 / sampleRate;
    Land(from, to);
}

void SweepEnds::Land(double from, double to) noexcept
{
    heard_ = HeldCorners(from, to);
}

double SweepEnds::ToCorner(double logHertz) const noexcept
{
    return std::pow(10.0, logHertz) * perHertz_;
}

bool SweepEnds::Glides(const YBlockRamp& from, const YBlockRamp& to) const noexcept
{
    return from.moving || to.moving || heard_ != HeldCorners(from.start, to.start);
}

double SweepEnds::GetGlideLength(double from, double to, int stageCount) const noexcept
{
    const MostSteps most = GetMostSteps(stageCount, perHertz_);
    const Corners wanted = HeldCorners(from, to);
    const auto length = [&most](double heard, double corner) {
        if (!(heard > 0.0 && corner > 0.0))
            return 0.0;
        const double delay = DelayCoordinate(heard);
        const double wantedDelay = DelayCoordinate(corner);
        const double byDelay = std::abs(wantedDelay - delay) / (wantedDelay < delay ? most.falling : most.growing);
        return std::max(byDelay, std::abs(CoefficientOf(corner) - CoefficientOf(heard)) / most.coefficient);
    };
    return std::max(length(heard_.from, wanted.from), length(heard_.to, wanted.to));
}

bool SweepEnds::Map(ShapeMode mode, std::span<const ShapeMode> channelModes, const YBlockRamp& from,
                    const YBlockRamp& to, int stageCount, std::span<const std::span<float>> channels,
                    std::span<const std::span<float>> memoryScales) noexcept
{
    if (channels.empty())
        return false;
    const MostSteps most = GetMostSteps(stageCount, perHertz_);
    const std::size_t frames = channels.front().size();
    const bool moves = from.moving || to.moving;
    Corners wanted = HeldCorners(from.start, to.start);
    bool scales = false;
    for (std::size_t i = 0; i < frames; ++i)
    {
        if (moves)
        {
            const int frame = static_cast<int>(i);
            wanted = HeldCorners(from.At(frame), to.At(frame));
        }
        double share = 1.0;
        if (wanted != heard_)
        {
            for (std::size_t channel = 0; channel < channels.size(); ++channel)
            {
                const ShapeMode mapped = channelModes[channel];
                const double swing = ShareOf(channels[channel][i]);
                share = std::min(share,
                                 Reach(mapped, MapShare(mapped, swing, heard_), MapShare(mapped, swing, wanted), most));
            }
        }
        const Corners before = heard_;
        heard_ = {Between(mode, heard_.from, wanted.from, share), Between(mode, heard_.to, wanted.to, share)};
        for (std::size_t channel = 0; channel < channels.size(); ++channel)
        {
            float& lfo = channels[channel][i];
            const ShapeMode mapped = channelModes[channel];
            const double swing = ShareOf(lfo);
            const double corner = MapShare(mapped, swing, heard_);
            const float scale = MemoryScale(MapShare(mapped, swing, before), corner);
            memoryScales[channel][i] = scale;
            scales = scales || scale != 1.0f;
            lfo = static_cast<float>(corner);
        }
    }
    return scales;
}
