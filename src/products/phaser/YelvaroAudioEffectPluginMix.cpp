#include "products/phaser/YelvaroAudioEffectPlugin.h"

#include "dsp/primitives/DenormalGuard.h"
#include "plugin/core/parameters/YPhaseFade.h"
#include "products/phaser/SweepMapping.h"

#include <algorithm>
#include <optional>

// The mix of the wet signal with the dry one under the dry/wet and the saturation: as they glide over the block, as a
// lag holds them, and across a fade from the chain at the old offsets or ends into the one at the new ones.

namespace
{
using SweepMapping::EndMove;
using SweepMapping::MoveOf;

/// What a lane plays of the wet signal `wet`, saturated by `saturation`, beside its input, at the dry/wet `dryWet`
/// (both shares, 0..1).
double Played(const YWetSaturator& saturator, double wet, float input, double dryWet, double saturation) noexcept
{
    const double dry = double{input} + kDenormalGuard;
    return dryWet * saturator.SaturateBy(wet, saturation) + (1.0 - dryWet) * dry;
}
} // namespace

void YelvaroAudioEffectPlugin::MixSaturated(const AllPassChainLane (&lanes)[2], int laneCount, const WetMix& mix,
                                            std::span<const AllPassChainPair::Frame> phased) const noexcept
{
    for (int lane = 0; lane < laneCount; ++lane)
    {
        for (std::size_t i = 0; i < phased.size(); ++i)
        {
            const int frame = static_cast<int>(i);
            lanes[lane].output[i] = static_cast<float>(Played(saturator_, phased[i][lane], lanes[lane].input[i],
                                                              mix.dryWet.At(frame), mix.saturation.At(frame)));
        }
    }
}

void YelvaroAudioEffectPlugin::HoldMix(int pair) noexcept
{
    Lag& lag = lags_[pair];
    lag.holdsMix = dryWetEnds_.moving || saturationEnds_.moving;
    lag.heldDryWet = dryWetEnds_.start.Value();
    lag.heldSaturation = saturationEnds_.start.Value();
}

void YelvaroAudioEffectPlugin::MixFade(const AllPassChainLane (&lanes)[2], int laneCount, const WetMix& mix,
                                       const YPhaseFade& fade, const Lag& lag,
                                       std::span<const AllPassChainPair::Frame> leaving,
                                       std::span<AllPassChainPair::Frame> phased) const noexcept
{
    // The chain that plays on stands for the settings before the move, and the one that takes up the new offsets or
    // ends for those after it: a dry/wet or saturation that glides over the same shares stands at its old setting in
    // the first and at its new one in the second, so that each sample lies between what the two settings give. A fade
    // of the wet signal under the saturation as it glides would carry the new chain at the old saturation, which
    // raises it, far louder than the new settings play it, and step beyond a fade between them.
    const auto alongside = [&fade](const YParameterDescription::Real::RampEnds& ends) {
        const EndMove move = MoveOf(ends);
        return move.moving && move.firstShare == fade.firstShare && move.lastShare == std::min(fade.lastShare, 1.0)
                   ? std::optional<EndMove>(move)
                   : std::nullopt;
    };
    const std::optional<EndMove> dryWet = alongside(dryWetEnds_);
    const std::optional<EndMove> saturation = alongside(saturationEnds_);
    const bool held = lag.lagging && lag.holdsMix;
    const YAudioFilters::FadeShares shares = fade.SharesOver(static_cast<int>(phased.size()));
    if (!dryWet && !saturation && !held)
    {
        for (std::size_t i = 0; i < phased.size(); ++i)
        {
            for (std::size_t lane = 0; lane < 2; ++lane)
                phased[i][lane] =
                    YAudioFilters::DelayFade::Mix(leaving[i][lane], phased[i][lane], shares.At(static_cast<int>(i)));
        }
        MixSaturated(lanes, laneCount, mix, phased);
        return;
    }
    for (int lane = 0; lane < laneCount; ++lane)
    {
        for (std::size_t i = 0; i < phased.size(); ++i)
        {
            const int frame = static_cast<int>(i);
            const float input = lanes[lane].input[i];
            const double amount = mix.saturation.At(frame);
            const double oldDryWet = held ? lag.heldDryWet : dryWet ? dryWet->from : mix.dryWet.At(frame);
            const double oldSaturation = held ? lag.heldSaturation : saturation ? saturation->from : amount;
            const double old = Played(saturator_, leaving[i][lane], input, oldDryWet, oldSaturation);
            const double moved = Played(saturator_, phased[i][lane], input, dryWet ? dryWet->to : mix.dryWet.At(frame),
                                        saturation ? saturation->to : amount);
            lanes[lane].output[i] = static_cast<float>(YAudioFilters::DelayFade::Mix(old, moved, shares.At(frame)));
        }
    }
}
