#pragma once

#include "dsp/primitives/FloatArrays.h"
#include "dsp/primitives/Vector.h"
#include "dsp/signal/generator/YShapeJoin.h"
#include "plugin/core/parameters/YParameterDescription.h"
#include "plugin/core/parameters/YPhaseFade.h"

#include <cmath>
#include <span>

/// How the phaser reads its LFO onto its stages' corners: where a channel's moving offset glides along with the LFO,
/// the LFO's values mapped onto the sweep's range, a joined shape's turns kept at the swing between its two shapes,
/// and how a sweep end moves over a piece of the host's block.
namespace SweepMapping
{
/// How fast a channel's offset may move, in cycles a second, for its LFO to glide along with it rather than fade from
/// the old offset into the new one: no faster than the LFO sweeps at 1 Hz, as a host's automation moves it.
inline constexpr double kGlidingCyclesPerSecond = 1.0;

/// Offsets closer than this, in cycles, read the LFO alike.
inline constexpr double kSameOffset = 1e-12;

inline bool ReadsAlike(double a, double b) noexcept
{
    return std::abs(SoundingCycles(a - b)) <= kSameOffset;
}

/// Whether a move of a channel's offset over a piece of `frames` is slow enough for its LFO to glide along with it.
inline bool GlidesAlong(const YPhaseFade& offset, double sampleRate, int frames) noexcept
{
    const double way = SoundingCycles(offset.to - offset.from) * (offset.lastShare - offset.firstShare);
    return offset.fades && std::abs(way) * sampleRate <= kGlidingCyclesPerSecond * frames;
}

/// Multiplies each value by `scale` and adds `shift`.
inline void ScaleAndShift(std::span<float> values, float scale, float shift) noexcept
{
    const int count = static_cast<int>(values.size());
    ScaleCopy(values.data(), values.data(), count, scale);
    VecAddConstF32InPlace(shift, values.data(), count);
}

/// Maps -1..1 onto `from`..`to`.
inline void MapLinearly(std::span<float> values, double from, double to) noexcept
{
    const auto halfSpan = static_cast<float>((to - from) * 0.5);
    ScaleAndShift(values, halfSpan, static_cast<float>(from) + halfSpan);
}

/// Moves the turns of the LFO's values over a block, read while a new shape joins the old one, out from the swing of
/// their mix to the swing between theirs, from that at the block's first frame to that at its last (YShapeJoin::
/// GetSwing()): a mix of two shapes that turn at other phases turns short of both, and a sweep that turns short of its
/// ends dwells where no setting on the way turns, as at a resonance of the stages on a tone that none of them holds
/// so long.
void KeepSwing(std::span<float> values, const YShapeJoin::JoinedSwing& first,
               const YShapeJoin::JoinedSwing& last) noexcept;

/// The ramp over a piece of `frames` from one of its ends to the other, as YParameterDescription::Real::TakeRamp()
/// gives it.
YBlockRamp RampBetween(const YParameterDescription::Real::RampEnds& ends, int frames) noexcept;

/// A sweep end's move over a piece, log10 Hz: where a glide across the host's block carries it, from where the glide
/// began to where it goes, over the shares of the way that the piece covers; otherwise from where the piece starts to
/// where it ends, over the whole of it.
struct EndMove
{
    double from = 0.0;
    double to = 0.0;
    double firstShare = 0.0;
    double lastShare = 1.0;
    bool moving = false;
};

EndMove MoveOf(const YParameterDescription::Real::RampEnds& ends) noexcept;
} // namespace SweepMapping
