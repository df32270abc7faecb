#include "products/phaser/YelvaroAudioEffectPlugin.h"

#include "dsp/primitives/FloatArrays.h"
#include "dsp/primitives/VecMath.h"
#include "plugin/core/parameters/YPhaseFade.h"
#include "products/phaser/SweepMapping.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// The stages' corners: each channel's LFO at its offset, read over the block or over the frames a chain heard, mapped
// between the sweep's ends by the shape mode, where the ends hold, glide, fade or lag.

namespace
{
using SweepMapping::GlidesAlong;
using SweepMapping::KeepSwing;
using SweepMapping::MapLinearly;
using SweepMapping::ScaleAndShift;
} // namespace

void YelvaroAudioEffectPlugin::RenderHeardCorners(double offset, double logFrom, double logTo, std::span<float> corners,
                                                  std::size_t back) const noexcept
{
    // The LFO over the frames before the block, as it would have run at that offset, mapped as the sweep stands now.
    const double increment = GetIncrement();
    const std::size_t from = back > 0 ? back : corners.size();
    double phase = GetPhase() + offset - static_cast<double>(from) * increment;
    phase -= std::floor(phase);
    const YShapeJoin& shape = GetHeardShape();
    shape.Read(corners, phase, increment);
    if (shape.IsJoining() && !corners.empty())
        KeepSwing(corners, shape.GetSwing(0), shape.GetSwing(static_cast<int>(corners.size()) - 1));
    for (float& value : corners)
        value = std::clamp(value, -1.0f, 1.0f);
    MapHeld(GetShapeMode(), logFrom, logTo, corners);
}

/// The LFO read for every channel over a block, in the order rendered: each channel's corners, then those at the
/// offset that it moves to, if it moves.
struct YelvaroAudioEffectPlugin::RenderedCorners
{
    std::array<std::span<float>, 2 * kMaxChannels> corners;
    std::array<ShapeMode, 2 * kMaxChannels> modes{};
    std::array<bool, 2 * kMaxChannels> joined{}; ///< the corners read from the shape as it sounds
    std::size_t count = 0;
    std::array<YBlockRamp, kMaxChannels> readings{}; ///< of each channel, the offsets at which its LFO was read

    void Add(std::span<float> read, ShapeMode mode, bool fromJoinedShape) noexcept
    {
        corners[count] = read;
        modes[count] = mode;
        joined[count++] = fromJoinedShape;
    }
};

void YelvaroAudioEffectPlugin::RenderCorners(int frames, double feedback, bool ringing)
{
    FadeChannelOffsets();
    DeferOffsets(frames, feedback);
    RenderedCorners rendered;
    for (int channel = 0; channel < GetChannelCount(); ++channel)
        ReadCorners(channel, frames, rendered);
    KeepJoinedSwing(rendered, frames);
    scales_ = {};
    toScales_ = {};
    if (FadesEnds(frames, ringing))
    {
        MapAcrossEndsFade(frames, std::span(rendered.readings).first(static_cast<std::size_t>(GetChannelCount())));
        return;
    }
    const std::size_t count =
        MapEndsLags(std::span(rendered.corners).first(rendered.count), std::span(rendered.modes).first(rendered.count));
    const std::span channels = std::span(rendered.corners).first(count);
    const std::span modes = std::span(rendered.modes).first(count);
    if (ends_.Glides(minFrequency_, maxFrequency_))
    {
        MapGlidingEnds(frames, modes, channels);
        return;
    }
    for (std::size_t k = 0; k < count; ++k)
        MapHeld(modes[k], minFrequency_.start, maxFrequency_.start, channels[k]);
}

void YelvaroAudioEffectPlugin::FadeChannelOffsets()
{
    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        offsets_[channel] = YPhaseFade::Sum(
            FadePhase(difference_, [channel](double cycles) { return channel * cycles; }), GetSongFade());
    }
}

void YelvaroAudioEffectPlugin::ReadCorners(int channel, int frames, RenderedCorners& rendered)
{
    corners_[channel] = cornerBuffers_[channel].Get(frames);
    const YBlockRamp reading = TakeReading(channel, frames);
    rendered.readings[channel] = reading;
    const Lag& lag = lags_[channel / 2];
    const bool leaving = lag.lagging && lag.readsLeavingShape;
    if (leaving)
        ReadLeavingShape(reading, corners_[channel]);
    else
        GenerateLfoBlock(reading, corners_[channel]);
    rendered.Add(corners_[channel], GetReadingMode(channel), !leaving);
    toCorners_[channel] = corners_[channel];
    const YPhaseFade& offset = offsets_[channel];
    if (offset.fades)
    {
        toCorners_[channel] = toCornerBuffers_[channel].Get(frames);
        GenerateLfoBlock({.start = offset.to}, toCorners_[channel]);
        rendered.Add(toCorners_[channel], GetShapeMode(), true);
    }
}

YBlockRamp YelvaroAudioEffectPlugin::TakeReading(int channel, int frames) noexcept
{
    YPhaseFade& offset = offsets_[channel];
    const Lag& lag = lags_[channel / 2];
    // A slow move sweeps the stages no faster than the LFO itself, which glides them at every block: the chain follows
    // it as it goes, where a fade would replay all that the chain heard.
    if (!lag.lagging && GlidesAlong(offset, GetSampleRate(), frames))
    {
        const double way = SoundingCycles(offset.to - offset.from) * (offset.lastShare - offset.firstShare);
        const double step = way / frames;
        const YBlockRamp reading{
            .start = offset.from + SoundingCycles(offset.to - offset.from) * offset.firstShare + step, .step = step};
        offset = {.from = offset.to, .to = offset.to};
        return reading;
    }
    return {.start = offset.from, .step = lag.lagging ? lag.readingStep : 0.0};
}

void YelvaroAudioEffectPlugin::KeepJoinedSwing(RenderedCorners& rendered, int frames) const noexcept
{
    const YShapeJoin& shape = GetHeardShape();
    if (!shape.IsJoining())
        return;
    const YShapeJoin::JoinedSwing first = shape.GetSwing(0);
    const YShapeJoin::JoinedSwing last = shape.GetSwing(frames - 1);
    for (std::size_t k = 0; k < rendered.count; ++k)
    {
        if (rendered.joined[k])
            KeepSwing(rendered.corners[k], first, last);
    }
}

void YelvaroAudioEffectPlugin::MapGlidingEnds(int frames, std::span<const ShapeMode> modes,
                                              std::span<const std::span<float>> channels)
{
    std::array<std::span<float>, 2 * kMaxChannels> scales;
    for (std::size_t k = 0; k < channels.size(); ++k)
        scales[k] = scaleBuffers_[k].Get(frames);
    if (!ends_.Map(GetShapeMode(), modes, minFrequency_, maxFrequency_, GetLongestChain(), channels,
                   std::span(scales).first(channels.size())))
        return;
    // In the order rendered: each channel's corners, then those at the offset that it moves to, if it moves.
    std::size_t k = 0;
    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        if (LagsOnEnds(channel / 2))
            continue;
        scales_[channel] = scales[k++].data();
        toScales_[channel] = offsets_[channel].fades ? scales[k++].data() : scales_[channel];
    }
}

std::size_t YelvaroAudioEffectPlugin::MapEndsLags(std::span<std::span<float>> rendered,
                                                  std::span<ShapeMode> modes) const noexcept
{
    // In the order rendered: each channel's corners, then those at the offset that it moves to, if it moves.
    std::size_t kept = 0;
    std::size_t k = 0;
    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        const Lag& lag = lags_[channel / 2];
        const int parts = offsets_[channel].fades ? 2 : 1;
        for (int part = 0; part < parts; ++part, ++k)
        {
            if (!LagsOnEnds(channel / 2))
            {
                rendered[kept] = rendered[k];
                modes[kept++] = modes[k];
                continue;
            }
            const LogEnds& ends = part == 0 ? lag.readingEnds : lag.targetEnds;
            MapHeld(modes[k], ends.min, ends.max, rendered[k]);
        }
    }
    return kept;
}

void YelvaroAudioEffectPlugin::MapAcrossEndsFade(int frames, std::span<const YBlockRamp> readings)
{
    // Each channel's corners at the offset that it fades from, or its one offset, are mapped between the old ends, and
    // those at the offset that it fades to between the new ones.
    const YShapeJoin& shape = GetHeardShape();
    for (std::size_t channel = 0; channel < readings.size(); ++channel)
    {
        if (!offsets_[channel].fades)
        {
            toCorners_[channel] = toCornerBuffers_[channel].Get(frames);
            std::ranges::copy(corners_[channel], toCorners_[channel].begin());
        }
        // The chains at the old ends read the LFO at the rate that it ran at before the fade.
        if (endsFade_.readingStep != 0.0)
        {
            GenerateLfoBlock({.start = readings[channel].start + endsFade_.readingAhead,
                              .step = readings[channel].step + endsFade_.readingStep},
                             corners_[channel]);
            if (shape.IsJoining())
                KeepSwing(corners_[channel], shape.GetSwing(0), shape.GetSwing(frames - 1));
        }
        MapHeld(GetShapeMode(), endsFade_.fromMin, endsFade_.fromMax, corners_[channel]);
        MapHeld(GetShapeMode(), endsFade_.toMin, endsFade_.toMax, toCorners_[channel]);
    }
    endsFade_.readingAhead += endsFade_.readingStep * frames;
}

void YelvaroAudioEffectPlugin::MapHeld(ShapeMode mode, double logFrom, double logTo,
                                       std::span<float> values) const noexcept
{
    // The stages turn the phase by 90 degrees at about 2 / pi of this "frequency". Stored settings are tuned to that.
    const auto [from, to] = ends_.HeldCorners(logFrom, logTo);
    const int frames = static_cast<int>(values.size());
    switch (mode)
    {
    case ShapeMode::Linear:
        MapLinearly(values, from, to);
        break;
    case ShapeMode::Squared:
        MapLinearly(values, 0.0, 1.0);
        VecSqrF32InPlace(values.data(), frames);
        ScaleAndShift(values, static_cast<float>(to - from), static_cast<float>(from));
        break;
    case ShapeMode::Logarithmic:
        MapLinearly(values, logFrom, logTo);
        ScaleCopy(values.data(), values.data(), frames, std::numbers::ln10_v<float>);
        VecExpF32(values.data(), values.data(), frames);
        ScaleCopy(values.data(), values.data(), frames, static_cast<float>(ends_.GetPerHertz()));
        break;
    }
}
