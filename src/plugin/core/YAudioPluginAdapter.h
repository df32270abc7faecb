#pragma once

#include "plugin/core/YEditorSize.h"
#include "plugin/core/midi/YMIDIProcessor.h"

/// What a plug-in asks of its host. Each plug-in standard has an adapter that implements this and owns the plug-in.
class YAudioPluginAdapter
{
public:
    /// A parameter changed inside the plug-in. `id` may lie beyond the visible ones. Any thread, and never while
    /// that thread holds the processing lock.
    virtual void SendAutomation(int id, double value01) = 0;

    virtual void SendBypassAutomation(bool bypass) = 0;

    /// Any thread, usually the audio thread in the middle of a block.
    virtual void GenerateMIDIEvent(int sampleOffset, const YMIDIMessage& message) = 0;

    /// YAudioPlugin::ComputeLatency() has a new answer. Called as SendAutomation() is.
    virtual void ReportLatency() = 0;

    /// Returns whether the host agreed.
    virtual bool ChangeEditorSize(YEditorSize size) = 0;

protected:
    ~YAudioPluginAdapter() = default;
};
