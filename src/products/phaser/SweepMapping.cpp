#include "products/phaser/SweepMapping.h"

#include <algorithm>

namespace
{
/// The most that the join of two shapes moves a turn of its sweep by, in shares of the half swing of their mix: a join
/// of two shapes that nearly cancel, as a shape and its inverse, sweeps through the middle, which nothing brings back.
constexpr float kMostTurnShift = 1.0f;

/// How sharply the moves of a joined sweep's turns gather at them: a value moves by u^(2^kTurnSquarings) of its turn's
/// move, u^16, where u is its share of the mix's half swing from its middle.
constexpr int kTurnSquarings = 4;

/// How a joined sweep's turns are moved out to the swing between its two shapes: a value at a share u of the mix's
/// half swing from its middle moves by u^16 of the way from the mix's turn on that side to the turn between. The turns
/// reach the swing between, while the values away from them stay close to the mix, which lies between the two shapes'
/// values at each phase. An even widening of the whole swing would move a slow sweep, which stands near one phase for
/// the whole join, away from both shapes' corners there, to corners that no setting on the way holds.
struct TurnShift
{
    float centre;
    float half;      ///< of the mix's swing; never below 0
    float leastMove; ///< of the mix's least value, never above 0
    float mostMove;  ///< of its most value, never below 0
    float least;     ///< of the swing between, which no value passes
    float most;

    explicit TurnShift(const YShapeJoin::JoinedSwing& swing) noexcept
        : centre(0.5f * (swing.heard.least + swing.heard.most)),
          half(std::max(0.0f, 0.5f * (swing.heard.most - swing.heard.least))),
          leastMove(std::clamp(swing.between.least - swing.heard.least, -kMostTurnShift * half, 0.0f)),
          mostMove(std::clamp(swing.between.most - swing.heard.most, 0.0f, kMostTurnShift * half)),
          least(swing.between.least),
          most(swing.between.most)
    {
    }
};
} // namespace

namespace SweepMapping
{
void KeepSwing(std::span<float> values, const YShapeJoin::JoinedSwing& first,
               const YShapeJoin::JoinedSwing& last) noexcept
{
    const TurnShift from(first);
    const TurnShift to(last);
    const float step = values.size() > 1 ? 1.0f / static_cast<float>(values.size() - 1) : 0.0f;
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        const float share = static_cast<float>(i) * step;
        const auto at = [share](float a, float b) { return a + (b - a) * share; };
        const float half = at(from.half, to.half);
        if (half <= 0.0f)
            continue;
        const float u = std::clamp((values[i] - at(from.centre, to.centre)) / half, -1.0f, 1.0f);
        float weight = u;
        for (int k = 0; k < kTurnSquarings; ++k)
            weight *= weight;
        const float move = weight * (u > 0.0f ? at(from.mostMove, to.mostMove) : at(from.leastMove, to.leastMove));
        values[i] = std::clamp(values[i] + move, at(from.least, to.least), at(from.most, to.most));
    }
}

YBlockRamp RampBetween(const YParameterDescription::Real::RampEnds& ends, int frames) noexcept
{
    const double start = ends.start.Value();
    if (!ends.moving)
        return {.start = start};
    return {.start = start, .step = (ends.end.Value() - start) / frames, .moving = true};
}

EndMove MoveOf(const YParameterDescription::Real::RampEnds& ends) noexcept
{
    if (!ends.moving)
        return {.from = ends.end.Value(), .to = ends.end.Value()};
    // The piece where the glide ends reaches its goal alone.
    const bool sameGlide = ends.start.to == ends.end.to && (ends.start.from == ends.end.from || ends.end.share >= 1.0);
    if (!sameGlide)
        return {.from = ends.start.Value(), .to = ends.end.Value(), .moving = true};
    return {.from = ends.start.from,
            .to = ends.start.to,
            .firstShare = ends.start.share,
            .lastShare = std::min(ends.end.share, 1.0),
            .moving = true};
}
} // namespace SweepMapping
