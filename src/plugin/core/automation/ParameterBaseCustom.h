#pragma once

#include "core/events/YEvent.h"
#include "plugin/core/automation/ParameterMainBase.h"

#include <functional>

/// The adapter of a record that is not the effect's, such as a modulator's depth: a change goes to its listeners.
class ParameterBaseCustom : public ParameterMainBase
{
public:
    /// Makes the adapter of a real, integer, list or switch record and adds it to the plug-in, which owns it.
    static ParameterBaseCustom& Create(YAudioPluginAutomation& plugin, YParameterDescription& description,
                                       const YString& namePrefix, int orderKey);

    void UpdateEditor() override;
    bool HearsStepOf(int /*index*/) const override { return stepHeard; }

    /// Whether a step of the record may change what the product plays by itself. A MIDI controller's switch moves
    /// nothing until MIDI comes, and what MIDI moves then is a host's change of its own.
    bool stepHeard = true;

    /// Called at once after every change, silent ones too, on its thread and under the processing lock.
    YCallback<> changeCallback;

    /// Posted to the user-interface thread some time after a change that is not silent.
    YEvent<> changeEvent;

    /// How an editor's value (in the form of YParameterDescription::GetEditorValue()) goes into the record where it
    /// does more than a host's change, such as a modulator's switch backing up its targets, and whether anything
    /// changed; under the processing lock. Empty where the record only takes the value.
    std::function<bool(double value)> storeFromEditor;

protected:
    using ParameterMainBase::ParameterMainBase;

private:
    void Notify(bool silent) override;
};
