#include "products/flanger/SperrowAudioEffectPlugin.h"

#include "dsp/primitives/LoopCeiling.h"
#include "dsp/primitives/Scaling.h"
#include "plugin/core/parameters/ParameterText.h"
#include "plugin/core/parameters/YPhaseFade.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{
/// A positive jet lowers the gain towards the shape's minimum, a negative one towards its maximum.
double GetJetGain(double jet, double shapeValue) noexcept
{
    const double height = (shapeValue + 1.0) * 0.5;
    return 1.0 + jet * (jet < 0.0 ? height : height - 1.0);
}

/// Whether two ramps over a piece of `frames` move as one, each the same share of its own glide at every sample.
bool MoveTogether(const WetGainGlide::Ramp& a, const WetGainGlide::Ramp& b, int frames) noexcept
{
    constexpr double kSameShare = 1e-9;
    if (!a.moving || !b.moving || a.from == a.to || b.from == b.to || a.held != b.held)
        return false;
    return std::abs(a.ShareAt(0) - b.ShareAt(0)) < kSameShare &&
           std::abs(a.ShareAt(frames) - b.ShareAt(frames)) < kSameShare;
}

/// The wet and dry gains over a piece in which the depth moves: each in a straight line from what the depth gives
/// where its glide starts to what it gives where it ends (WetGainGlide::Ramp::MapAlong()), so that the mix fades
/// from the one setting's into the other's. The gains of each depth on the way bend at a depth of 1, where the wet
/// gain stops and the dry one starts: a glide that passed it made the whole change of the one in what lay on the far
/// side, at 32 frames within 4 samples.
struct DepthGains
{
    YBlockRamp wet;
    YBlockRamp dry;
    int held = 0;

    DepthGains(const WetGainGlide::Ramp& depth, int frames) noexcept
        : wet{.start = GetWetGainOfMix(depth.start)}, dry{.start = GetDryGainOfMix(depth.start)}, held(depth.held)
    {
        if (!depth.moving || frames <= depth.held)
            return;
        wet.start = depth.MapAlong(GetWetGainOfMix, 0);
        dry.start = depth.MapAlong(GetDryGainOfMix, 0);
        const double gliding = frames - depth.held;
        wet.step = (depth.MapAlong(GetWetGainOfMix, frames) - wet.start) / gliding;
        dry.step = (depth.MapAlong(GetDryGainOfMix, frames) - dry.start) / gliding;
    }

    double WetAt(int frame) const noexcept { return frame <= held ? wet.start : wet.At(frame - held); }
    double DryAt(int frame) const noexcept { return frame <= held ? dry.start : dry.At(frame - held); }
};
} // namespace

void SperrowAudioEffectPlugin::PlayChannels(const Ramps& ramps, const float* const* inputs, float* const* outputs,
                                            int frames)
{
    static constexpr std::array kLoops = ListLoops(std::make_index_sequence<kLoopForms>());
    const ChannelLoop loop = kLoops[ChooseLoop(ramps)];
    YDelaySweep sweepAtEnd = sweep_;
    for (int first = 0; first < GetChannelCount(); first += 2)
    {
        const int count = std::min(2, GetChannelCount() - first);
        const std::array feeds{feeds_[0].Get(frames), feeds_[1].Get(frames)};
        FilterWetInputs(GetChannels(), settings_, first, count, inputs, feeds);
        std::array<std::span<float>, 2> leavingFeeds{};
        if (ramps.loopFades)
        {
            leavingFeeds = {leavingFeeds_[0].Get(frames), leavingFeeds_[1].Get(frames)};
            FilterWetInputs(std::span(leaving_).first(GetChannelCount()), GetLeavingSettings(), first, count, inputs,
                            leavingFeeds);
            TurnFeeds(feeds, leavingFeeds, count, first + count == GetChannelCount());
        }
        for (int channel = first; channel < first + count; ++channel)
        {
            sweepAtEnd = (this->*loop)(channel, ramps, inputs[channel], feeds[channel - first],
                                       leavingFeeds[channel - first], outputs[channel]);
        }
    }
    sweep_ = sweepAtEnd;
}

unsigned SperrowAudioEffectPlugin::ChooseLoop(const Ramps& ramps) const noexcept
{
    unsigned parts = 0;
    parts |= settings_.DelaysDry() ? kWithDryDelay : 0;
    parts |= sweep_.IsGliding() ? kWithGlide : 0;
    parts |= ramps.depth.moving ? kWithMovingDepth : 0;
    parts |= ramps.jet.moving || ramps.jet.start != 0.0 || (ramps.loopFades && ramps.leavingJet != 0.0) ? kWithJet : 0;
    return parts;
}

void SperrowAudioEffectPlugin::FilterWetInputs(std::span<FlangerChannel> channels, const FlangerSettings& settings,
                                               int first, int count, const float* const* inputs,
                                               const std::array<std::span<float>, 2>& feeds) noexcept
{
    const auto input = [&](int channel) { return std::span(inputs[first + channel], feeds[channel].size()); };
    bool joins = false;
    for (int channel = 0; channel < count; ++channel)
        joins = channels[first + channel].TakeFilters(settings, static_cast<int>(feeds[channel].size())) || joins;
    if (count == 2 && !channels[first].Saturates(settings) && !channels[first + 1].Saturates(settings) && !joins)
    {
        FlangerChannel::FilterWetInputs(settings, channels[first], channels[first + 1], input(0), input(1), feeds[0],
                                        feeds[1]);
        return;
    }
    const std::span<float> unsaturated = unsaturated_.Get(static_cast<int>(feeds[0].size()));
    for (int channel = 0; channel < count; ++channel)
    {
        FlangerChannel& wet = channels[first + channel];
        const bool saturates = wet.Saturates(settings);
        if (saturates && joins)
            wet.FilterWetInput<true, true>(settings, input(channel), feeds[channel], unsaturated);
        else if (saturates)
            wet.FilterWetInput<true, false>(settings, input(channel), feeds[channel], unsaturated);
        else if (joins)
            wet.FilterWetInput<false, true>(settings, input(channel), feeds[channel], unsaturated);
        else
            wet.FilterWetInput<false, false>(settings, input(channel), feeds[channel], unsaturated);
    }
}

template <unsigned kParts>
YDelaySweep SperrowAudioEffectPlugin::ProcessChannel(int index, const Ramps& ramps, const float* input,
                                                     std::span<const float> feed, std::span<const float> leavingFeed,
                                                     float* output)
{
    const int frames = static_cast<int>(feed.size());
    constexpr bool kDelaysDry = (kParts & kWithDryDelay) != 0;
    constexpr bool kGlides = (kParts & kWithGlide) != 0;
    constexpr bool kMovesDepth = (kParts & kWithMovingDepth) != 0;
    constexpr bool kHasJet = (kParts & kWithJet) != 0;

    const PhaseGlide::Piece& glide = ramps.phases[index];
    const SweepReads reads = ReadSweep<kGlides>(glide, frames, lfo_, lfoTo_, sweep_);
    FlangerChannel& channel = channels_[index];
    const std::span<const float> dry = GetDryAlongSweep<kDelaysDry>(channel, std::span(input, frames));
    const std::span<float> flanged = flanged_.Get(frames);
    SweepLoop(channel, reads, ramps.feedback, ramps.feedbackWay, feed, flanged);
    const std::span<float> leaving = ramps.loopFades ? leavingFlanged_.Get(frames) : std::span<float>();
    const std::span<const float> leavingDry =
        ramps.loopFades && leavingSweepStands_
            ? leaving_[index].GetDry<kDelaysDry>(GetLeavingSettings(), std::span(input, frames),
                                                 leavingDry_.Get(frames))
            : dry;
    std::optional<SweepReads> leavingReads;
    if (ramps.loopFades && (leavingOffsetsStand_ || leavingSweepStands_))
    {
        const PhaseGlide::Piece standing{.fade = {.from = leavingOffsets_[index], .to = leavingOffsets_[index]}};
        leavingReads = ReadSweep<true>(leavingOffsetsStand_ ? standing : glide, frames, leavingLfo_, leavingLfoTo_,
                                       leavingSweepStands_ ? leavingSweep_ : sweep_);
    }
    if (ramps.loopFades)
        SweepLoop(leaving_[index], leavingReads ? *leavingReads : reads, ramps.feedback, ramps.feedbackWay, leavingFeed,
                  leaving);

    // Without a moving depth, the jet or a loop that fades, the gains hold for the block and the mix goes at the width
    // of the processor.
    if (!kMovesDepth && !kHasJet && !ramps.loopFades)
    {
        MixScaledF32(output, dry.data(), GetDryGainOfMix(ramps.depth.start), flanged.data(),
                     GetWetGainOfMix(ramps.depth.start), frames);
    }
    else
    {
        MixMoving<kMovesDepth, kHasJet>(ramps, glide, reads, leavingReads ? &*leavingReads : nullptr, dry, leavingDry,
                                        flanged, leaving, output);
    }
    return reads.sweep;
}

template <bool kDelaysDry>
std::span<const float> SperrowAudioEffectPlugin::GetDryAlongSweep(FlangerChannel& channel, std::span<const float> input)
{
    const std::span<float> spare = dry_.Get(static_cast<int>(input.size()));
    if (!kDelaysDry || !sweep_.IsGliding() || GetTapeDelayShare() == 0.0 || settings_.glideFrames <= shortestDelayFade_)
        return channel.GetDry<kDelaysDry>(settings_, input, spare);
    // While the depth glides, the tape delay follows it in fades as short as those of a host's small blocks, each to
    // the depth that the sweep reaches by its end, whatever the host's block: one fade over a long block from one
    // depth to the next would cross many samples at once, and where the glide ended within the block go on for as
    // long after the sweep had stood, louder than the same move in short blocks.
    const auto count = static_cast<int>(input.size());
    for (int start = 0; start < count; start += shortestDelayFade_)
    {
        const int piece = std::min(shortestDelayFade_, count - start);
        channel.SetTapeDelay(settings_, GetTapeDelay(start + shortestDelayFade_));
        (void)channel.GetDryOver<true>(shortestDelayFade_, input.subspan(start, piece), spare.subspan(start, piece));
    }
    // Between pieces the channel aims at the settings' tape delay, which the next piece compares with its own to tell
    // whether the delay moves. Left aimed at the last fade's end, which falls short of the host's block where that
    // comes in pieces, the dry signal stayed behind the depth for good once the glide ended in a short last piece: 3
    // samples in Tape 2 at 48 kHz, in host's blocks of 1,200 frames cut into 400 and 800.
    channel.SetTapeDelay(settings_, settings_.tapeDelay);
    return spare;
}

template <bool kGlides>
SperrowAudioEffectPlugin::SweepReads SperrowAudioEffectPlugin::ReadSweep(const PhaseGlide::Piece& glide, int frames,
                                                                         YBlockBuffer<double>& offsets,
                                                                         YBlockBuffer<double>& toOffsets,
                                                                         const YDelaySweep& along)
{
    // The song's phase, moved by the host, would sweep the read across up to twice the depth within the host's block,
    // faster than the signal moves and through the resonance of the feedback: it reads at the phases at both ends
    // instead, and fades from the one to the other. The channel's own offset glides, or fades likewise where it could
    // not glide slowly enough (PhaseGlide).
    SweepReads reads{.offsets = offsets.Get(frames), .fade = YPhaseFade::Sum(glide.fade, GetSongFade())};
    const auto ahead = [&glide](double cycles) {
        return YBlockRamp{.start = cycles, .step = glide.step, .moving = glide.step != 0.0};
    };
    if (reads.fade.fades)
        reads.toOffsets = toOffsets.Get(frames);
    GenerateLfoBlock(ahead(reads.fade.from), reads.offsets);
    if (reads.fade.fades)
        GenerateLfoBlock(ahead(reads.fade.to), reads.toOffsets);
    // Both phases see the depth as it glides; where it stands after the block is the same for either.
    const auto turnIntoOffsets = [&along](std::span<double> lfo) {
        YDelaySweep sweep = along;
        if constexpr (kGlides)
            sweep.TurnIntoNextOffsets(lfo);
        else
            sweep.TurnIntoOffsets(lfo);
        return sweep;
    };
    reads.sweep = turnIntoOffsets(reads.offsets);
    turnIntoOffsets(reads.toOffsets);
    reads.shares = reads.fade.SharesOver(frames);
    return reads;
}

void SperrowAudioEffectPlugin::SweepLoop(FlangerChannel& loop, const SweepReads& reads, const YBlockRamp& feedback,
                                         std::span<const double> feedbackWay, std::span<const float> feed,
                                         std::span<float> read) noexcept
{
    const int frames = static_cast<int>(feed.size());
    // At full feedback the line is a loop of gain 1, which an interpolated read can even exceed a little. Below it, the
    // line may resonate as loud as its feedback lets it, untouched.
    const double loopScale = LoopCeiling::ScaleForGain(feedback.start, feedback.At(frames));
    // At +100 % the loop would also keep for ever the offset into which the sweep turns part of what it circulates, so
    // what it feeds back then passes a DC blocker, which joins from rest. Below it, an offset dies away.
    const bool holdsOffsets = std::max(feedback.start, feedback.At(frames)) >= 1.0;
    LoopDCBlocker& heldBlocker = loop.GetFeedbackBlocker(holdsOffsets);
    LoopDCBlocker blocker = heldBlocker;
    const auto feedBack = [&](int i, float sample) {
        read[i] = sample;
        const double back = holdsOffsets ? blocker.Process(sample) : sample;
        const double gain = feedbackWay.empty() ? feedback.At(i) : feedbackWay[static_cast<std::size_t>(i)];
        return static_cast<float>(LoopCeiling::Bound(static_cast<float>(back * gain) + feed[i], loopScale));
    };
    if (reads.fade.fades && settings_.sinc)
        loop.SweepBetween<true>(reads.offsets, reads.toOffsets, reads.shares, feedBack);
    else if (reads.fade.fades)
        loop.SweepBetween<false>(reads.offsets, reads.toOffsets, reads.shares, feedBack);
    else if (settings_.sinc)
        loop.Sweep<true>(reads.offsets, feedBack);
    else
        loop.Sweep<false>(reads.offsets, feedBack);
    heldBlocker = blocker;
}

SperrowAudioEffectPlugin::JetReading::JetReading(const YShapeJoin::Reader& shape, const YPhaseFade& ownPhase,
                                                 const YPhaseFade& offset,
                                                 const YAudioFilters::FadeShares& offsetShares, int frames) noexcept
    : shape_(shape),
      ownPhase_(ownPhase),
      offset_(offset),
      sum_(YPhaseFade::Sum(ownPhase, offset)),
      offsetShares_(offsetShares),
      sumShares_(sum_.SharesOver(frames)),
      fadesTwice_(ownPhase.fades && offset.fades)
{
}

inline void SperrowAudioEffectPlugin::JetReading::Read(double phase, int frame) noexcept
{
    height_ = GetValueWithinFullSwing(shape_, sum_.from + phase, frame);
    nextHeight_ = sum_.fades ? GetValueWithinFullSwing(shape_, sum_.to + phase, frame) : height_;
    oldAtNew_ = fadesTwice_ ? GetValueWithinFullSwing(shape_, ownPhase_.from + offset_.to + phase, frame) : height_;
    newAtOld_ = fadesTwice_ ? GetValueWithinFullSwing(shape_, ownPhase_.to + offset_.from + phase, frame) : height_;
    sumShare_ = sum_.fades ? sumShares_.At(frame) : 0.0;
    offsetShare_ = fadesTwice_ ? offsetShares_.At(frame) : 0.0;
}

inline double SperrowAudioEffectPlugin::JetReading::GainAt(double amount) const noexcept
{
    using YAudioFilters::DelayFade;
    const double gain = GetJetGain(amount, height_);
    if (!sum_.fades)
        return gain;
    if (!fadesTwice_)
        return DelayFade::Mix(gain, GetJetGain(amount, nextHeight_), sumShare_);
    const double oldPhase = DelayFade::Mix(gain, GetJetGain(amount, oldAtNew_), offsetShare_);
    const double newPhase =
        DelayFade::Mix(GetJetGain(amount, newAtOld_), GetJetGain(amount, nextHeight_), offsetShare_);
    return DelayFade::Mix(oldPhase, newPhase, sumShare_);
}

template <bool kMovesDepth, bool kHasJet>
void SperrowAudioEffectPlugin::MixMoving(const Ramps& ramps, const PhaseGlide::Piece& glide, const SweepReads& reads,
                                         const SweepReads* leavingReads, std::span<const float> dry,
                                         std::span<const float> leavingDry, std::span<const float> flanged,
                                         std::span<const float> leaving, float* output)
{
    using YAudioFilters::DelayFade;
    const int frames = static_cast<int>(dry.size());
    // The loop that leaves is heard in the mix of the depth and the jet at which it was heard, and the whole mix
    // fades from its into the new loop's, eased, so that what the new loop's memory, its echoes of what the old
    // settings fed it, makes of the new feed as it turns to it comes in slowly while it is largest. A depth or a
    // jet that moved meanwhile on what the old loop still plays would scale the old settings' sound at the new
    // gains, which no setting plays: a depth that waited for the feedback's fall and then turned over within a short
    // block on the old loop would step beyond a fade between the two settings.
    const double leavingDryGain = GetDryGainOfMix(ramps.leavingDepth);
    const double leavingWetGain = GetWetGainOfMix(ramps.leavingDepth);
    const DepthGains gains(ramps.depth, frames);
    double wetGain = gains.wet.start;
    double dryGain = gains.dry.start;
    const YPhaseFade jetPhase = FadePhase(ramps.jetPhase, [](double cycles) { return cycles; });
    JetReading jet(GetHeardShape().GetReader(), jetPhase, reads.fade, reads.shares, frames);
    const auto jetGain = [&jet](double amount) { return jet.GainAt(amount); };
    // A loop that leaves at an offset of its own reads its jet there, as the LFO runs.
    const SweepReads& leavingAt = leavingReads != nullptr ? *leavingReads : reads;
    JetReading leavingJet(GetHeardShape().GetReader(), jetPhase, leavingAt.fade, leavingAt.shares, frames);
    double leavingPhase = GetPhase();
    // Where the depth and the jet glide together, each gain in a straight line would make their product bend, and
    // the wet signal then makes most of its change where both near their ends, far more steeply than a fade from
    // the one setting into the other: within a host's block of 32 frames, twice as steeply as either setting
    // steps. So the wet gain fades from what the one setting's depth and jet give into what the other's do.
    const bool together = kMovesDepth && MoveTogether(ramps.depth, ramps.jet, frames);
    // The jet's gain bends at a jet of 0 (GetJetGain()): a jet that glides across it in a straight line makes the
    // whole change of the side it leaves within the glide's first samples, where the output moves away from both
    // settings. So across 0 the gain fades in a straight line from the old jet's to the new one's; on either side
    // of 0 the gain is already straight in the jet.
    const bool jetCrosses = ramps.jet.moving && ramps.jet.from * ramps.jet.to < 0.0;
    const double wetFrom = GetWetGainOfMix(ramps.depth.from);
    const double wetTo = GetWetGainOfMix(ramps.depth.to);
    // The channel's offset, where it glides, moves the jet's phase on with the sweep's.
    const double increment = GetIncrement() + glide.step;
    double phase = GetPhase() - glide.step;
    for (int i = 0; i < frames; ++i)
    {
        if constexpr (kMovesDepth)
        {
            wetGain = gains.WetAt(i);
            dryGain = gains.DryAt(i);
        }
        double wet = flanged[i] * wetGain;
        double leavingWet = ramps.loopFades ? leaving[i] * leavingWetGain : 0.0;
        if constexpr (kHasJet)
        {
            phase += increment;
            jet.Read(phase, i);
            if (together)
            {
                wet = flanged[i] * DelayFade::Mix(wetFrom * jetGain(ramps.jet.from), wetTo * jetGain(ramps.jet.to),
                                                  ramps.depth.ShareAt(i));
            }
            else if (jetCrosses)
            {
                wet *= ramps.jet.MapAlong(jetGain, i);
            }
            else
            {
                wet *= jetGain(ramps.jet.At(i));
            }
            leavingPhase += GetIncrement();
            if (ramps.loopFades && leavingReads != nullptr)
            {
                leavingJet.Read(leavingPhase, i);
                leavingWet *= leavingJet.GainAt(ramps.leavingJet);
            }
            else if (ramps.loopFades)
            {
                leavingWet *= jetGain(ramps.leavingJet);
            }
        }
        double mixed = dry[i] * dryGain + wet;
        if (ramps.loopFades)
            mixed =
                DelayFade::Mix(leavingDry[i] * leavingDryGain + leavingWet, mixed, DelayFade::Eased(ramps.loop.At(i)));
        output[i] = static_cast<float>(mixed);
    }
}
