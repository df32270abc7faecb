// YAudioPlugin: the way of one block, from the host down to the effect's sub-blocks.

#include "plugin/core/YAudioPlugin.h"

#include "core/diagnostics/EntryGuard.h"
#include "dsp/primitives/FloatArrays.h"
#include "plugin/core/processing/YSignalPath.h"

#include <algorithm>

// Gives the host either a processed block or silence in the first output group. A call without
// frames or without a first output buffer changes nothing.
void YAudioPlugin::ProcessAudio(const float* const* inputs, float* const* outputs, int frames, bool replacing) noexcept
{
    if (frames < 1 || outputs == nullptr || outputs[0] == nullptr)
        return;

    const bool processed = GuardEntry("YAudioPlugin::ProcessAudio", false, [&] {
        // Only tries the lock, so the audio thread does not wait here for another holder; if that
        // fails, the block ends in SilenceFirstGroup().
        const YTryLockGuard audioGuard(audioLock_);
        if (!audioGuard.IsHeld())
            return false;

        const YProcessingLock::QuietGuard processingGuard = HoldQuietly();
        // InitProcessing() clears this flag before it rebuilds the path and sets it last, so a
        // rebuild that broke off midway leaves the output silent.
        if (!path_->prepared)
            return false;
        ProcessBlock(inputs, outputs, frames, replacing);
        return true;
    });

    if (!processed)
        SilenceFirstGroup(outputs, frames);
}

void YAudioPlugin::ProcessBlock(const float* const* inputs, float* const* outputs, int frames, bool replacing)
{
    const int factor = processing.GetOversamplingFactor();
    const YHostBuffers::Source source{inputs,           outputs,          frames, buses.channelsPerGroup,
                                      requestedInputs_, requestedOutputs_};
    const YAudioBlock& block =
        path_->buffers.FixAudioBuffers(source, GetInputGroupCount(), GetOutputGroupCount(), factor);
    // A bypassed block skips PreProcess(), the meter and PostProcess() alike.
    if (bypass_)
        return path_->bypass.Process(block);

    PreProcess(frames);

    if (path_->metering && MovesSettingsInBlock())
        path_->meter.FollowSettingsChange();
    // The slots of group 0 come first in the table, so this measures the main bus without the side
    // chains.
    if (path_->metering && block.inputGroups > 0)
        path_->meter.MeasureInput(std::span(block.inputs).first(block.channels), frames);
    else if (path_->metering)
        path_->meter.AssumeGeneratorInput();

    if (factor > 1)
        ProcessOversampled(block, replacing);
    else
        ProcessDirectly(block, replacing);

    if (path_->metering)
        path_->meter.MeasureOutputAndCompensate(std::span(block.outputs).first(block.channels), frames);

    PostProcess(frames);
}

void YAudioPlugin::ProcessOversampled(const YAudioBlock& block, bool replacing)
{
    // Between Upsample() and Downsample() the effect works at the higher rate; the limit below
    // applies to samples at the host's rate again.
    ProcessChannelMode(path_->oversamplers.Upsample(block, processing.GetOversampling(hostSampleRate_)));
    path_->oversamplers.Downsample(block, !replacing);

    // The filter on the way down overshoots what the effect has limited.
    const auto limit = static_cast<float>(GetOutputLimit());
    // A negative limit means that there is nothing to clamp to.
    if (limit >= 0.0f)
    {
        ForEachSlot(block.outputGroups, block.channels,
                    [&](int slot) { ClampFloats(block.outputs[slot], block.frames, -limit, limit); });
    }
}

void YAudioPlugin::ProcessDirectly(const YAudioBlock& block, bool replacing)
{
    const auto process = [this](const YAudioBlock& target) {
        if (accumulatingEffect)
            ForEachSlot(target.outputGroups, target.channels,
                        [&](int slot) { std::ranges::fill(target.Output(slot), 0.0f); });
        ProcessChannelMode(target);
    };
    if (replacing)
        return process(block);

    // The result has to be added to what the host's buffers already hold, so the effect writes to
    // separate outputs, which are summed in afterwards.
    const YAudioBlock own = path_->buffers.WithOwnOutputs(block);
    process(own);
    ForEachSlot(block.outputGroups, block.channels,
                [&](int slot) { AddScaled(block.outputs[slot], own.outputs[slot], block.frames, 1.0f); });
}

void YAudioPlugin::ProcessChannelMode(const YAudioBlock& block)
{
    PrepareForProcessingOnce(block.frames);
    if (!path_->router.Rearranges(block))
    {
        ProcessSubBlocks(block);
        SubtractInputsWhenAsked(block);
        return;
    }

    // A copy, since the mode moves channel pointers about.
    YAudioBlock routed = block;
    // Join() needs the same copy that Split() changed, because it swaps back the pointers that
    // Split() swapped.
    path_->router.Split(routed);
    ProcessSubBlocks(routed);
    path_->router.Join(routed);
    SubtractInputsWhenAsked(routed);
}

// Has to run after Join(), when the outputs are left and right again. JoinInputs() brings the
// inputs to the same form, or mid would be subtracted from left. An output sample of 0.8 over an
// input of 0.5 leaves 0.3.
void YAudioPlugin::SubtractInputsWhenAsked(const YAudioBlock& block)
{
    if (!processing.differenceOutput)
        return;

    path_->router.JoinInputs(block);
    ForEachSlot(std::min(block.inputGroups, block.outputGroups), block.channels,
                [&](int slot) { AddScaled(block.outputs[slot], block.inputs[slot], block.frames, -1.0f); });
}

void YAudioPlugin::ProcessSubBlocks(const YAudioBlock& block)
{
    // InterpolationPrepare() is asked only when the block is longer than one automation step; if
    // it declines, the block takes the plain way. InterpolationEndBlock() follows both.
    if (block.frames > automationSubBlockLength_ && InterpolationPrepare(block.frames))
        ProcessInterpolated(block);
    else
        ProcessInSteps(block, maxSubBlockLength_, false);
    InterpolationEndBlock();
}

void YAudioPlugin::ProcessInterpolated(const YAudioBlock& block)
{
    automationRamping_ = true;
    try
    {
        // The smaller length wins: with a maximum of 512 and 64 while automated, the effect gets
        // at most 64 frames at a time.
        ProcessInSteps(block, std::min(maxSubBlockLength_, automationSubBlockLength_), true);
    }
    catch (...)
    {
        // A parameter left in the middle of its ramp would ignore the host from then on.
        automationRamping_ = false;
        InterpolationFinish();
        throw;
    }
    automationRamping_ = false;
    InterpolationFinish();
}

void YAudioPlugin::ProcessInSteps(const YAudioBlock& whole, int length, bool interpolating)
{
    if (length < 1)
        length = kDefaultSubBlockLength;
    // A block that fits into one step goes through whole, with transport.position left untouched.
    if (whole.frames <= length)
        return Process(whole.inputs.data(), whole.outputs.data(), whole.frames);

    YAudioBlock block = whole;

    constexpr double kSecondsPerMinute = 60.0;
    // transport.sampleRate includes the oversampling factor, as do the frames counted here. At a
    // tempo of 120 and 48000 Hz, one frame is 120 / (48000 * 60) = 1/24000 of a quarter note.
    const double quartersPerFrame = hostSync ? transport.tempo / (transport.sampleRate * kSecondsPerMinute) : 0.0;
    double position = hostSync ? transport.position : 0.0;

    // 1000 frames at a length of 256 give steps of 256, 256, 256 and 232. The exit sits inside the
    // loop, so an exact multiple gets no empty step at its end.
    for (int remaining = block.frames;; remaining -= length)
    {
        transport.position = position;
        Process(block.inputs.data(), block.outputs.data(), std::min(length, remaining));
        if (remaining <= length)
            return;

        position += length * quartersPerFrame;
        // Runs between steps but not after the last one; ProcessInterpolated() ends the ramps with
        // InterpolationFinish().
        if (interpolating)
            InterpolationProcess(length);
        // Moves the pointers of the copy alone: the callers still need the start of the block for
        // joining, clamping and metering.
        ForEachSlot(block.inputGroups, block.channels, [&](int slot) { block.inputs[slot] += length; });
        ForEachSlot(block.outputGroups, block.channels, [&](int slot) { block.outputs[slot] += length; });
    }
}

void YAudioPlugin::SilenceFirstGroup(float* const* outputs, int frames) const noexcept
{
    // Read once, so that the test and the use below see the same value even if SetChannelCounts()
    // stores another in between.
    const int requested = requestedOutputs_;
    // Without a positive request the whole group is cleared. With 1 requested in a group of 2, the
    // second pointer is not even read.
    const int channels = requested < 1 ? buses.channelsPerGroup : std::min(requested, buses.channelsPerGroup);
    for (float* output : std::span(outputs, channels))
    {
        if (output != nullptr)
            std::fill_n(output, frames, 0.0f);
    }
}

void YAudioPlugin::SetSubBlockLengths(int maximum, int whileAutomated) noexcept
{
    maxSubBlockLength_ = maximum;
    automationSubBlockLength_ = whileAutomated;
}

YBlockTime YAudioPlugin::GetHostTransport() const noexcept
{
    // While the transport stands still, only the tempo is passed on; the other fields keep the
    // defaults of YBlockTime.
    if (!transport.playing)
        return {.tempo = transport.tempo};
    return {transport.tempo, transport.position, transport.barStart, transport.numerator, transport.denominator};
}
