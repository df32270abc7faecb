#include "products/waveshaper/OndrevelAudioEffectPlugin.h"

#include "plugin/core/parameters/GainParameter.h"

#include <algorithm>
#include <array>

// The fades between the settings that a block moves from and to: the mix and the curve at both ends, the output gain,
// and the glide of the shape's points across a host's block.

bool OndrevelAudioEffectPlugin::MoveTogether(bool mix, bool inputGain, bool outputGain, bool curve) noexcept
{
    const int moving =
        static_cast<int>(mix) + static_cast<int>(inputGain) + static_cast<int>(outputGain) + static_cast<int>(curve);
    // The two gains alone glide evenly in decibels, so that neither multiplies the other beyond both ends.
    return moving > 1 && !(moving == 2 && inputGain && outputGain);
}

void OndrevelAudioEffectPlugin::FadeWithOutputGains(float* const* outputs, int frames)
{
    FadeTogether& fade = fadeTogether_;
    const double from = fade.fromGain;
    const double to = fade.toGain;
    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        const std::span<float> output(outputs[channel], frames);
        const std::span<const float> old = fadedFrom_[channel].Get(frames);
        // output = (1 - share) old + share new, so the fade of the two at their gains is
        // to * output + (1 - share) (from - to) old.
        StageJoin join(fade.progress.length, fade.progress.done);
        for (int i = 0; i < frames; ++i)
        {
            const double share = join.TakeShare();
            output[i] = static_cast<float>(to * output[i] + (1.0 - share) * (from - to) * old[i]);
        }
    }
    fade.progress.MoveOn(frames);
}

void OndrevelAudioEffectPlugin::ApplyOutputGain(float* const* outputs, int frames, const YBlockRamp& ramp,
                                                bool inDecibels) const
{
    if (!inDecibels || !ramp.moving)
    {
        // Alone, a glide even in decibels takes its largest steps at its louder end, beyond a fade's.
        ApplyRamp(ramp, outputs, outputs, frames);
        return;
    }
    const GainGlide gain = GainGlide::FromRamp(ramp, frames);
    for (int channel = 0; channel < GetChannelCount(); ++channel)
        gain.Apply(std::span(outputs[channel], frames));
}

bool OndrevelAudioEffectPlugin::FadeOutputGain(float* const* outputs, int frames, const YBlockRamp& ramp, Moves& moves)
{
    const int channelCount = GetChannelCount();
    const double end = ramp.At(frames);
    const bool moving = ramp.moving && frames > 0;
    const bool atOnce = moving && !moves.shaping && automaticGain_.TakeOutputScale(end / ramp.start);
    const bool wholeBlockFade = !moves.fades || (moves.fadeLength == frames && moves.fadeJoined == 0);
    if (!moving || atOnce || !wholeBlockFade)
    {
        const YBlockRamp gain = atOnce ? YBlockRamp{.start = end} : ramp;
        ApplyOutputGain(outputs, frames, gain, moves.inputGain);
        if (!moves.fades)
            return atOnce;
        std::array<float*, kMaxChannels> fadedFrom{};
        for (int channel = 0; channel < channelCount; ++channel)
            fadedFrom[channel] = fadedFrom_[channel].Get(frames).data();
        ApplyOutputGain(fadedFrom.data(), frames, gain, moves.inputGain);
        return false;
    }
    // Where the settings hold, the old ones play what the new ones do.
    const double from = ramp.start;
    for (int channel = 0; channel < channelCount; ++channel)
    {
        const std::span<float> output(outputs[channel], frames);
        const std::span<float> old = fadedFrom_[channel].Get(frames);
        if (!moves.fades)
            std::ranges::copy(output, old.begin());
        // output = (1 - share) old + share new, so the fade of the two at their gains is
        // end * output + (1 - share) (from - end) old.
        StageJoin join(frames);
        for (int i = 0; i < frames; ++i)
        {
            const double share = join.TakeShare();
            output[i] = static_cast<float>(end * output[i] + (1.0 - share) * (from - end) * old[i]);
            old[i] = static_cast<float>(from * old[i]);
        }
    }
    if (!moves.fades)
    {
        moves.fades = true;
        FollowFade(frames, 0, moves);
    }
    return false;
}

void OndrevelAudioEffectPlugin::ShapeMovingChannel(int channel, const Shaping& from, const Shaping& to, StageJoin join,
                                                   std::span<const float> input, std::span<float> output,
                                                   double followedGain)
{
    // The old settings first, since the output may be the input; kept for the automatic gain control's fade.
    const std::span<float> heard = fadedFrom_[channel].Get(static_cast<int>(input.size()));
    from.shape(*from.curve, from.held, input, heard.data());
    to.shape(*to.curve, to.held, input, output.data());
    lastShaped_[channel] = output.back();
    BlockDc(dcBlockerStates_[channel], heard);
    BlockDc(settledStates_[channel], output);
    if (followedGain > 0.0)
        automaticGain_.FollowSettledBlock(channel, output, followedGain);
    join.Fade(std::span<const float>(heard), output);
}

void OndrevelAudioEffectPlugin::FollowFade(int length, int joined, Moves& moves)
{
    moves.fadeLength = length;
    moves.fadeJoined = joined;
    std::array<const float*, kMaxChannels> fadedFrom{};
    for (int channel = 0; channel < GetChannelCount(); ++channel)
        fadedFrom[channel] = fadedFrom_[channel].Get(0).data();
    automaticGain_.FollowFade(std::span(fadedFrom).first(GetChannelCount()), length, joined);
}

void OndrevelAudioEffectPlugin::GlideToTargets(const Shaping& from, ShapeKernel shape, const float* const* inputs,
                                               float* const* outputs, int frames, bool blocking, bool compensates,
                                               Moves& moves)
{
    moves.shaping = frames > 0;
    followOwed_ = false;
    followedFrames_ = 0;
    if (frames < 1)
        return;
    TargetGlide& glide = targetGlide_;
    if (!glide.underWay)
    {
        // The settings that the records hold are where the block's glides of them end, as the shape's targets are.
        glideFromCurve_ = *from.curve;
        glide = {.from = {.shape = from.shape, .curve = &glideFromCurve_, .held = from.held},
                 .to = {.shape = shape,
                        .curve = &targetCurve_,
                        .held = {.inputGain = {.start = GetGain(parameters_[kInputGain])},
                                 .mix = {.start = parameters_[kDryWet].real.value}}},
                 .fade = {.length = GetFramesLeftInHostBlock(frames)},
                 .underWay = true};
        const double outputGain = compensates ? GetGain(parameters_[kOutputGain]) : 0.0;
        Moves judged;
        if (blocking || compensates)
            judged.Take(SettleOn(glide.to, blocking, outputGain, frames));
        glide.followedGain = judged.followed ? outputGain : 0.0;
        glide.judged = judged.judged;
    }
    moves.followed = glide.followedGain > 0.0;
    moves.judged = glide.judged;
    // Kept before the channels are shaped, since an output may be its input.
    history_.Record(inputs, frames);
    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        const std::span input(inputs[channel], frames);
        const std::span output(outputs[channel], frames);
        ShapeMovingChannel(channel, glide.from, glide.to, StageJoin(glide.fade.length, glide.fade.done), input, output,
                           glide.followedGain);
    }
    moves.fades = true;
    if (compensates)
        FollowFade(glide.fade.length, glide.fade.done, moves);
    fadeTogether_.progress = glide.fade;
    glide.fade.MoveOn(frames);
    if (glide.fade.IsUnderWay())
        return;
    // The blocker runs on from what it settled on, and the next block from the curve that this one ended on, which
    // the ramps' end builds once more.
    for (int channel = 0; blocking && channel < GetChannelCount(); ++channel)
        dcBlockerStates_[channel].CopyFrom(settledStates_[channel]);
    curve_ = targetCurve_;
    builtShape_ = targetShape_;
    joinsCurve_ = false;
    glide.underWay = false;
}
