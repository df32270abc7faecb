#include "support/plugin/core/GainPlugin.h"

#include "plugin/core/automation/ParameterBase.h"

GainPlugin::GainPlugin(int inputGroups, int channelsPerGroup)
{
    productName = "Test Gain";
    buses.channelsPerGroup = channelsPerGroup;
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
    ClearAutomationAdapters();
}

void GainPlugin::InitProcessing()
{
    const YProcessingPause pause(*this);
    YAudioPlugin::InitProcessing();
    effect.PrepareForProcessing(GetChannelCounts().inputsForMode, transport.sampleRate);
    UpdateLatency();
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

    const YProcessingPause pause(*this);
    archive.Attribute("upsampling", processing.oversamplingFactor, 1);
    effect.Load(archive.GetItem());
    InitProcessing();
}

void GainPlugin::Process(const float* const* inputs, float* const* outputs, int frames)
{
    effect.ApplyPendingParameterChanges();
    effect.Process(GetHostTransport(), inputs, outputs, frames);
    if (onSubBlock)
        onSubBlock(frames);
}
