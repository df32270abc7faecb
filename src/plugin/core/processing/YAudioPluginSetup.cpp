// YAudioPlugin: sample rate, channel counts and latency.

#include "plugin/core/YAudioPlugin.h"

#include "core/diagnostics/EntryGuard.h"
#include "core/threads/YLockGuard.h"
#include "dsp/primitives/SampleRates.h"
#include "plugin/core/processing/YSignalPath.h"

#include <algorithm>
#include <utility>

bool YAudioPlugin::SetSampleRate(double hostSampleRate)
{
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(hostSampleRate > 0.0 && hostSampleRate <= kHighestSampleRate))
        return false;

    const YLockGuard guard(GetProcessingLock());
    hostSampleRate_ = hostSampleRate;
    // The transport counts oversampled frames: 48000 Hz at a factor of 4 gives 192000. The delays
    // and the meter are not rebuilt here, but in the next InitProcessing().
    transport.sampleRate = processing.GetOversamplingFactor() * hostSampleRate;
    return true;
}

double YAudioPlugin::GetHostSampleRate() const
{
    const YLockGuard guard(GetProcessingLock());
    return hostSampleRate_;
}

bool YAudioPlugin::SetChannelCounts(int inputs, int outputs)
{
    const YProcessingPause pause(*this);
    const int before = std::max(requestedInputs_, requestedOutputs_.load());
    requestedInputs_ = inputs;
    requestedOutputs_ = outputs;
    // The channel counts derive from the larger of the two requests, so going from 1 in and 2 out
    // to 2 in and 2 out needs no rebuild.
    return std::max(inputs, outputs) == before || InitProcessing();
}

void YAudioPlugin::SetOversamplingFactor(int factor)
{
    // The guard lives only as long as this if statement, so the lock is released before the pause
    // below begins.
    if (const YLockGuard guard(GetProcessingLock()); factor == processing.oversamplingFactor)
        return;

    const YProcessingPause pause(*this);
    processing.oversamplingFactor = factor;
    InitProcessing();
}

bool YAudioPlugin::InitProcessing()
{
    return GuardEntry("YAudioPlugin::InitProcessing", false, [this] {
        // The editor lock is taken before the processing lock; code that needs both has to keep
        // this order, or two threads could block each other.
        const YLockGuard editorGuard(editorLock_);
        const YLockGuard processingGuard(GetProcessingLock());
        // Stays false if anything below throws, which makes ProcessAudio() give silence.
        path_->prepared = false;

        transport.sampleRate = processing.GetOversamplingFactor() * hostSampleRate_;
        // The mode comes first, since the channel limits used in the counts below are read from
        // the router.
        path_->router.SetMode(processing);

        // In this order, because the input counts depend on the output count.
        channelCounts_.outputs = GetOutputChannelCount();
        channelCounts_.outputsForMode = GetOutputChannelCountForMode();
        channelCounts_.inputs = GetInputChannelCount();
        channelCounts_.inputsForMode = GetInputChannelCountForMode();

        PrepareSignalPath();
        path_->prepared = true;
        return true;
    });
}

void YAudioPlugin::PrepareSignalPath()
{
    const int inputGroups = std::min(buses.GetInputGroupCount(), kMaxChannelGroups);
    const int outputGroups = std::min(buses.GetOutputGroupCount(), kMaxChannelGroups);
    const int groups = std::max(inputGroups, outputGroups);
    // A plug-in without inputs has an output count of 0, so the count for the mode keeps its
    // channels in the maximum.
    const int channels =
        std::min(std::max(channelCounts_.outputs, channelCounts_.outputsForMode), kMaxChannelsPerGroup);
    const int latency = ComputeLatency();

    path_->buffers.Prepare(groups, channels);
    path_->oversamplers.Prepare(groups, channels, processing.GetOversampling(hostSampleRate_));
    // The router works on oversampled blocks and takes the effect's latency undivided; the bypass
    // works at the host's rate and takes the converted one.
    path_->router.PrepareDelays(outputGroups, channels, GetEffectLatency());
    path_->bypass.Prepare(std::min(inputGroups, outputGroups), channels, latency);

    path_->metering = processing.automaticGainCompensation;
    if (path_->metering)
        path_->meter.Setup(hostSampleRate_, channels, latency);
}

double YAudioPlugin::GetCompensationGain() const
{
    const YLockGuard guard(GetProcessingLock());
    return path_->metering ? path_->meter.GetGain() : 1.0;
}

void YAudioPlugin::SetCompensationWindow(double seconds)
{
    const YLockGuard guard(GetProcessingLock());
    path_->meter.SetWindow(seconds);
}

double YAudioPlugin::GetCompensationWindow() const
{
    const YLockGuard guard(GetProcessingLock());
    return path_->meter.GetWindow();
}

int YAudioPlugin::GetHostChannelCount() const noexcept
{
    // A negative maximum means that neither side was requested, and the bus layout decides; 0 is
    // kept as 0.
    const int requested = std::max(requestedInputs_, requestedOutputs_.load());
    return requested < 0 ? buses.channelsPerGroup : requested;
}

int YAudioPlugin::GetInputChannelCount() const
{
    return buses.inputNames.empty() ? 0 : std::min(GetHostChannelCount(), path_->router.GetInputChannelLimit());
}

int YAudioPlugin::GetInputChannelCountForMode() const
{
    const YChannelMode mode = path_->router.GetMode();
    const int limit = path_->router.GetInputChannelLimit();
    // Relies on channelCounts_.outputs being set already. In Mid mode with 2 outputs the effect
    // gets 1 input; a plug-in without input buses has 0 there, so the host's count is used
    // unreduced.
    if (IsMidSideMode(mode) || mode == YChannelMode::LeftRightNegated)
        return channelCounts_.outputs == 2 ? limit : GetHostChannelCount();
    return std::min(GetHostChannelCount(), limit);
}

int YAudioPlugin::GetOutputChannelCount() const
{
    // The qualified name calls this class's own version, even where a derived class overrides it.
    return buses.inputNames.empty() ? 0 : YAudioPlugin::GetOutputChannelCountForMode();
}

int YAudioPlugin::GetOutputChannelCountForMode() const
{
    return std::min(GetHostChannelCount(), path_->router.GetOutputChannelLimit());
}

int YAudioPlugin::ComputeLatency() const
{
    // InitProcessing() already holds this lock when it gets here through PrepareSignalPath(), so
    // the lock must allow the same thread to take it again.
    const YLockGuard guard(GetProcessingLock());
    const YOversampler::Settings oversampling = processing.GetOversampling(hostSampleRate_);
    // Converts the effect's latency to host samples, rounding down: 512 at a factor of 4 counts as
    // 128, to which the oversampler's own latency is added.
    return GetEffectLatency() / oversampling.factor + oversampling.GetLatency();
}

void YAudioPlugin::UpdateLatency()
{
    const YLockGuard guard(GetProcessingLock());
    const int latency = ComputeLatency();
    // Stores the new value and compares the old one in a single step, so the host is told only of
    // a change.
    if (std::exchange(reportedLatency_, latency) != latency)
        ReportLatencyToHost();
}

int YAudioPlugin::GetTailSamples() const
{
    constexpr int kResamplerTail = 16384;
    const YLockGuard guard(GetProcessingLock());
    const int tail = GetTailLength();
    const int factor = processing.GetOversamplingFactor();
    // A negative tail passes through unscaled, as does one without oversampling. 48000 samples at
    // a factor of 4 become 12000 + 16384 = 28384.
    return tail < 0 || factor == 1 ? tail : tail / factor + kResamplerTail;
}
