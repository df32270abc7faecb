/*
 * Adds the settings slots, the processing options and the deferred menu commands to the effect
 * adapter. Channel mode, automatic gain and interpolation are changed under a processing pause and
 * followed by InitProcessing(), while the two plain switches only take the processing lock.
 * Storing and loading handle the options and the adapter's state together, inside the slots' lock
 * if the product has slots.
 */
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"

#include "plugin/shell/editor/YEditorFrame.h"

#include <algorithm>

YQuillfernAudioEffectPlugin::YQuillfernAudioEffectPlugin(const YProductTraits& traits)
    : YAudioEffectPluginToAudioPluginAdapter(traits)
{
    defaultEditorMode = YEditorMode::Knobs;
    onMenuCommand_.Connect(this, [this](const YOnItemParams<std::int64_t>& command) {
        // The frame may be gone by the time a posted command arrives. Rebuilding replaces the
        // frame, so it waits until RunMenuCommand() has returned.
        if (frame_ && frame_->RunMenuCommand(command.item))
            RebuildEditor();
    });
}

YQuillfernAudioEffectPlugin::~YQuillfernAudioEffectPlugin()
{
    StopPresetSteps();
    // Must happen here: in the base's destructor the overrides of this class are no longer reached
    // and its members are gone.
    DestroyEditor();
}

void YQuillfernAudioEffectPlugin::Initialize()
{
    YAudioEffectPluginToAudioPluginAdapter::Initialize();
    if (GetTraits().slots)
        slots_.Reset();
}

void YQuillfernAudioEffectPlugin::Store(YXMLArchive archive)
{
    const auto serializeLive = [&] {
        SerializeProcessingOptions(archive);
        YAudioEffectPluginToAudioPluginAdapter::Store(archive);
    };

    if (GetTraits().slots)
        slots_.Serialize(archive, serializeLive);
    else
        serializeLive();
}

void YQuillfernAudioEffectPlugin::SerializeProcessingOptions(YXMLArchive archive)
{
    const YProductTraits& traits = GetTraits();
    const YStatePause pause(*this, archive.IsLoading());
    if (traits.automaticGain)
        archive.Attribute("AGC", processing.automaticGainCompensation);
    if (traits.auditionDifference)
        archive.Attribute("AuditionDifference", processing.differenceOutput);
    if (!traits.upsampling)
        return;

    // Preset before the read, so that a state without the attribute gets true and not what this
    // instance last had.
    if (archive.IsLoading())
        processing.highQualityOversampling = true;
    archive.Attribute("hqupsampling", processing.highQualityOversampling);

    // A local, so that a loaded factor is clamped before it takes effect: 40 becomes 16, 0 becomes
    // 1.
    int factor = processing.oversamplingFactor;
    archive.Attribute("upsampling", factor);
    SetUpsamplingFactor(factor);
}

void YQuillfernAudioEffectPlugin::ProcessProgramChange(YMIDITime time, int channel, int program)
{
    YAudioEffectPluginToAudioPluginAdapter::ProcessProgramChange(time, channel, program);
    // The remainder wraps the program into the eight slots, so program 10 asks for slot 2.
    if (GetTraits().slots && IsEditorShown())
        slots_.RequestSelect(program % YSettingsSlots::kCount);
}

YProcessingSettings YQuillfernAudioEffectPlugin::GetProcessingOptions() const
{
    const YLockGuard guard(GetProcessingLock());
    return processing;
}

void YQuillfernAudioEffectPlugin::SetUpsamplingFactor(int factor)
{
    SetOversamplingFactor(std::clamp(factor, 1, kMaxUpsamplingFactor));
}

void YQuillfernAudioEffectPlugin::SetChannelMode(YChannelMode mode)
{
    const YProcessingPause pause(*this);
    processing.channelMode = mode;
    InitProcessing();
}

void YQuillfernAudioEffectPlugin::SetAutomaticGain(bool on)
{
    const YProcessingPause pause(*this);
    processing.automaticGainCompensation = on;
    InitProcessing();
}

void YQuillfernAudioEffectPlugin::SetSincInterpolation(bool on)
{
    const YProcessingPause pause(*this);
    // The exchange yields the old value, so an unchanged setting does not set the processing up
    // again.
    if (std::exchange(GetRampSet().sinc, on) != on)
        InitProcessing();
}

void YQuillfernAudioEffectPlugin::SetHighQualityUpsampling(bool on)
{
    const YLockGuard guard(GetProcessingLock());
    processing.highQualityOversampling = on;
}

void YQuillfernAudioEffectPlugin::SetAuditionDifference(bool on)
{
    const YLockGuard guard(GetProcessingLock());
    processing.differenceOutput = on;
}
