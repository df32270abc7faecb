#include "products/freqshifter/ShifterChannel.h"

#include "dsp/primitives/LoopCeiling.h"
#include "plugin/modulation/LoopGlide.h"
#include "products/freqshifter/ShifterChannelSamples.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>

using namespace YAudioFilters;

void ShifterChannel::StartLeap(const Block& block) noexcept
{
    const bool loops = LeapLoops(block);
    leap_.prefilter = prefilter_;
    leap_.prefilter.KeepHeardShift();
    leap_.phase = phase_;
    // The new shift fades in from nothing, so it may start on the phase that a join goes to, where the other channel's
    // starts too: joined over the block, it would run at the other's old shift meanwhile. It goes on from there as the
    // other's does.
    if (std::exchange(join_.active, false))
        phase_ = join_.phase;
    else
        phase_ = GetLeapPhase(block.hostFrames);
    leap_.increment = heardIncrement_;
    leap_.leastFade = GetLeastLeapFade(block);
    leap_.frames = std::max({block.hostFrames, leap_.leastFade, 1});
    leap_.faded = 0;
    leap_.active = true;
    leap_.loops = loops;
    // An old loop that plays on a held shape as the channel's own goes on doing so.
    leap_.holdsShape = loops && (block.holdsShape || ownShapeHeld_);
    leap_.target = increment_;
    deferredLeap_ = DeferredLeap::None;
    hostGlide_ = 0;
    // The new shift plays at its own pitch from the first frame on.
    heardIncrement_ = increment_;
    heardSlope_ = 0.0;
    if (leap_.loops)
    {
        // The old loop is heard as the last block played it, where it ended. Where the effect takes new settings at
        // once beside a switch, the block's own ramps start from the new ones, at which the old loop's echoes would be
        // heard at the new mix rather than at the old, stepping beyond both settings. It is filtered against aliasing
        // where the settings before or the new ones filter: left unfiltered by the new settings, an old shift that had
        // been filtered would fold back; left unfiltered where only the settings before did not filter, a loop near
        // full feedback that they had played for one block would ring up far beyond either setting as it faded out.
        leap_.mix = mixGlide_.GetHeard(block.heardMix);
        leap_.feedback = feedbackGlide_.GetHeard(block.heardFeedback);
        leap_.prefiltering = block.heardPrefiltering || block.prefiltering;
        mixGlide_ = {};
        feedbackGlide_ = {};
        StartLoopAnew(block);
    }
    else
        prefilter_.Settle(history_);
}

int ShifterChannel::GetLeastLeapFade(const Block& block) const noexcept
{
    // Faded in over a short host's block, the new delay's loop would step as a fade over it between the two delays
    // does, beyond what the delays on the way step. Over the new loop's echo fall, the old loop's echoes, which the
    // fade lets go, go as fast as the new loop's own come. So does a new design of the network's.
    if ((leapsFromDelay_ <= 0 || !delayCirculates_) && !leapsFromNetwork_)
        return 0;
    return LoopGlide::GetEchoFallLength(block.feedbackSet, delay_.GetDelay(), sampleRate_);
}

void ShifterChannel::StartLoopAnew(const Block& block) noexcept
{
    leap_.network = change_.active ? change_.heard : block.network;
    // The old loop splits the input and what it feeds back in one, as it goes on at the feedback heard or falls with
    // the block's, and fades out.
    leap_.quadrature = GetJoinedMemory(leap_.feedback);
    leap_.delayGlide = delayGlide_;
    delay_.SwapWith(oldLine_);
    delay_.SetDelay(oldLine_.GetDelay());
    // The old loop's echoes ring on at the delay and the feedback that they were made at: beside a delay that moves
    // they would come round at a new one, where no setting plays them. Once a fade to a new delay has begun the line
    // goes on with it, and the feedback falls with the block's, since the echoes at the feedback held would ring round
    // a delay shorter than they were made for, and rise far beyond either setting.
    leap_.holds = !oldLine_.IsFading();
    if (leap_.holds)
        oldLine_.SetDelay(oldLine_.GetPlayedDelay());
    else if (leapsFromDelay_ > 0)
        oldLine_.SetDelay(leapsFromDelay_);
    delay_.Silence();
    delayGlide_ = 0;
    ownShapeHeld_ = false;
    quadrature_.Reset();
    loopQuadrature_.Reset();
    loopSplit_ = false;
    change_.active = false;
    prefilter_.Restart(block.prefiltering);
    ReturnHistory();
    HandOverHistory();
    history_.Clear();
    const int frames = GetReplayFrames(block);
    leap_.replay.Start(input_.GetRecorded() - block.GetLength() - frames);
    // The replay ends where the block begins, on the phase that the new shift starts at.
    phase_ -= frames * increment_;
}

void ShifterChannel::GoBackToOldLoop(const Block& block) noexcept
{
    // The old loop's line plays on as the channel's own, from the delay last set; the new loop's is idle again.
    const int delay = delay_.GetDelay();
    delay_.SwapWith(oldLine_);
    delay_.SetDelay(delay);
    quadrature_ = leap_.quadrature;
    loopQuadrature_.Reset();
    loopSplit_ = false;
    // A new design of the network that came meanwhile fades in from the one that the old loop went on with.
    change_.active = false;
    if (!std::ranges::equal(std::as_bytes(std::span(&leap_.network.taps, 1)),
                            std::as_bytes(std::span(&block.network.taps, 1))))
        RetuneNetwork(leap_.network, block.network, sampleRate_);
    prefilter_ = leap_.prefilter;
    prefilter_.SetShift(hertz_, sampleRate_);
    ReturnHistory();
    HandOverHistory();
    history_.Clear();
    phase_ = leap_.phase;
    heardIncrement_ = leap_.increment;
    heardSlope_ = 0.0;
    // Where the old loop played on the shape held for it, it goes on doing so as the channel's own, while that joins
    // the shape heard (GoesBackOnHeldShape()): read on the new shape at once, its echoes parted from what the settings
    // before played by up to a quarter of their peak at the first sample.
    ownShapeHeld_ = leap_.holdsShape;
    leap_.replay.Stop();
    leap_.active = false;
    leap_.loops = false;
    movesOn_ = true;
    hostGlide_ = block.hostFrames;
    // The old loop was heard as the settings before the leap played; from there the mix, the feedback and the delay
    // glide to the ones that the host's block ends on.
    mixGlide_ = {.from = leap_.mix, .frames = std::max(block.hostFrames, 1)};
    if (leap_.holds)
    {
        feedbackGlide_ = {.from = leap_.feedback, .frames = std::max(block.hostFrames, 1)};
        delayGlide_ = block.hostFrames;
    }
}

void ShifterChannel::GoOnSettling(const Block& block) noexcept
{
    // The filter against aliasing starts anew at a further far move, and the loop goes on from what it has settled
    // on. A new design of the network is taken at once from the memory carried over to it.
    if (IsTooFarToFilter(block))
        prefilter_.Restart(block.prefiltering);
    if (change_.active)
        (void)TakeNetworkAtOnce();
}

void ShifterChannel::PlayOldLoop(const Block& block, const float* input, std::span<float> shifted) noexcept
{
    const YShapeJoin::Reader shape = (leap_.holdsShape ? block.heldShape : block.shape).GetReader();
    const YBlockRamp feedback = leap_.holds ? YBlockRamp{.start = leap_.feedback} : block.feedback;
    oldLine_.ExchangeEach(shifted.size(), leap_.delayGlide, [&](std::size_t frame, float delayed) {
        const auto i = static_cast<int>(frame);
        const QuadratureSample split =
            ProcessFilterPair(leap_.network, leap_.quadrature, delayed * feedback.At(i) + input[i]);
        if (i == 0)
            leap_.prefilter.Begin(leap_.prefiltering, block.GetLength(), split);
        const QuadratureSample filtered = leap_.prefilter.Process(split, i);
        const auto old =
            static_cast<float>(LoopCeiling::Bound(Shift(shape, i, filtered, leap_.phase, leap_.increment)));
        shifted[frame] = old;
        return old;
    });
}

void ShifterChannel::HearOldLoopAlone(const Signal& signal, std::span<const float> shifted) const noexcept
{
    for (std::size_t frame = 0; frame < signal.output.size(); ++frame)
        signal.output[frame] = Mix(signal.input[frame], shifted[frame], leap_.mix);
}

YBlockRamp ShifterChannel::OwnGlide::Take(const YBlockRamp& ramp, int length) noexcept
{
    if (!IsUnderWay())
        return ramp;
    const int left = std::max(frames, length);
    const double step = (ramp.At(length) - from) / left;
    const YBlockRamp own{.start = from, .step = step, .moving = step != 0.0};
    from = own.At(length);
    frames -= length;
    return own;
}

double ShifterChannel::TakeLeapShare() noexcept
{
    const double share = static_cast<double>(++leap_.faded) / leap_.frames;
    if (leap_.faded >= leap_.frames)
        leap_.active = false;
    return std::min(share, 1.0);
}

double ShifterChannel::Leap(const YShapeJoin::Reader& shape, int frame, QuadratureSample split, double shifted) noexcept
{
    const QuadratureSample filtered = leap_.prefilter.Process(split, frame);
    const double old = Shift(shape, frame, filtered, leap_.phase, leap_.increment);
    return old + (shifted - old) * TakeLeapShare();
}
