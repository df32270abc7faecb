/*
 * Wraps one GainEffect as a plug-in with buses, automation and stored state. InitProcessing()
 * prepares the effect and records in effectPrepared_ whether that worked; Process() refuses to run
 * the effect without it. Loading a state ends in InitProcessing(), so the effect is prepared anew
 * for what was read.
 */
#include "support/plugin/core/GainPlugin.h"

#include "core/diagnostics/EntryGuard.h"
#include "core/object/YException.h"
#include "plugin/core/automation/ParameterBase.h"

GainPlugin::GainPlugin(int inputGroups, int channelsPerGroup)
{
    productName = "Test Gain";
    buses.channelsPerGroup = channelsPerGroup;
    // Numbering runs on across the groups: two groups of two channels give "In 0" to "In 3", but
    // only "Out 0" and "Out 1".
    for (int channel = 0; channel < inputGroups * channelsPerGroup; ++channel)
        buses.inputNames.push_back("In " + YString::FromInt(channel));
    for (int channel = 0; channel < channelsPerGroup; ++channel)
        buses.outputNames.push_back("Out " + YString::FromInt(channel));

    effect.Share(GetProcessingLock(), rampSet_);
    for (int index = 0; index < GainEffect::kParameterCount; ++index)
        AddAutomationAdapter(ParameterBase::Create(effect, effect.parameters[index], index));
    NumberParameters();
}

GainPlugin::~GainPlugin()
{
    // The adapters were made from the effect and its parameters, and members are destroyed before
    // the base class, so the adapters have to go while the effect still exists.
    ClearAutomationAdapters();
}

bool GainPlugin::InitProcessing()
{
    const YProcessingPause pause(*this);
    // Cleared first, so that an exception on the way leaves the effect marked as unprepared. If
    // the base class fails, the effect is not prepared at all.
    effectPrepared_ = false;
    effectPrepared_ = YAudioPlugin::InitProcessing() && GuardEntry("GainPlugin::InitProcessing", false, [this] {
                          effect.PrepareForProcessing(GetChannelCounts().inputsForMode, transport.sampleRate);
                          return true;
                      });
    UpdateLatency();
    return effectPrepared_;
}

void GainPlugin::Store(YXMLArchive archive)
{
    if (archive.IsStoring())
    {
        const YLockGuard guard(GetProcessingLock());
        archive.Attribute("upsampling", processing.oversamplingFactor);
        effect.Store(archive.GetItem());
        return;
    }

    // InitProcessing() below makes a pause of its own inside this one, so pauses must nest.
    const YProcessingPause pause(*this);
    archive.Attribute("upsampling", processing.oversamplingFactor, 1);
    effect.Load(archive.GetItem());
    InitProcessing();
}

void GainPlugin::Process(const float* const* inputs, float* const* outputs, int frames)
{
    // A block that throws is silent.
    if (!effectPrepared_)
        ThrowError("The effect could not be prepared.");
    effect.ApplyPendingParameterChanges();
    effect.Process(GetHostTransport(), inputs, outputs, frames);
    if (onSubBlock)
        onSubBlock(frames);
}
