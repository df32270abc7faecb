#pragma once

#include "core/events/YEventTarget.h"
#include "plugin/core/editor/YProductEditor.h"

#include <memory>

class YMIDIResetProcessorEditor;

/// The editor of an effect that one low-frequency oscillator drives (YModulationPluginBase). Beside the parameters
/// and the oscillator's shape editor, which the panel shows, the caption of the "Synchronization" group gets two
/// buttons: "MIDI reset", which opens the window of the MIDI reset settings, and "Set Rate", which takes the speed
/// that synchronisation gives over into "Rate".
///
/// The editor owns the MIDI reset window, so that closing the editor closes it first. User-interface thread only.
class YModulationEditor : public YProductEditor, public YEventTarget
{
public:
    explicit YModulationEditor(YEditorContext& context);
    ~YModulationEditor() override;

    /// The panel fills the editor, and the "Synchronization" group shows three parameters a row. A product's editor
    /// that adds to it calls this first.
    void DescribePanel(YPanelLayout& layout) const override;

    void CreateControls(YControl& container) override;

    /// Opens the MIDI reset settings in a window of their own, in place of one that is open.
    void ShowMIDIResetSettings();

    /// The open MIDI reset window, or null.
    YMIDIResetProcessorEditor* GetMIDIResetSettings() const noexcept { return midiResetSettings_.get(); }

private:
    std::unique_ptr<YMIDIResetProcessorEditor> midiResetSettings_;
};
