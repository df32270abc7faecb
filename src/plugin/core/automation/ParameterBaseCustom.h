#pragma once

#include "core/events/YEvent.h"
#include "plugin/core/automation/ParameterMainBase.h"

/// The adapter of a record that is not the effect's, such as a modulator's depth: a change goes to its listeners.
class ParameterBaseCustom : public ParameterMainBase
{
public:
    /// Makes the adapter of a real, integer, list or switch record and adds it to the plug-in, which owns it.
    static ParameterBaseCustom& Create(YAudioPluginAutomation& plugin, YParameterDescription& description,
                                       const YString& namePrefix, int orderKey);

    void UpdateEditor() override;

    /// Called at once after every change, silent ones too, on its thread and under the processing lock.
    YCallback<> changeCallback;

    /// Posted to the user-interface thread some time after a change that is not silent.
    YEvent<> changeEvent;

protected:
    using ParameterMainBase::ParameterMainBase;

private:
    void Notify(bool silent) override;
};
