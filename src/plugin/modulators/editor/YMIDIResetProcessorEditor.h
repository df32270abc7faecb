#pragma once

#include "gui/controls/values/YControlValue.h"
#include "gui/window/control/YPanel.h"
#include "plugin/core/midi/YMIDIResetProcessor.h"

class YSynchronizer;

/// The panel "MIDI reset": on which notes an oscillator restarts its cycle, within which velocities, notes and channel,
/// and at which phase.
///
/// The controls edit a copy of the settings, which goes into the processor under `lock` after every change, since the
/// audio thread reads the settings as notes arrive. Opening it brings stored settings into their ranges. The
/// processor and the lock must outlive the panel. User-interface thread only.
class YMIDIResetProcessorEditor : public YPanel
{
public:
    /// Without a parent the panel is a window of its own, "MIDI reset settings".
    YMIDIResetProcessorEditor(YControl* parent, YMIDIResetProcessor& processor, YSynchronizer& lock,
                              YValueControlKind kind = YValueControlKind::Tracker);
    ~YMIDIResetProcessorEditor() override;

    /// Reads the processor's settings again.
    void Actualise() override;

private:
    void Load();
    void Store();
    void UpdateEnabledLook();

    YMIDIResetProcessor& processor_;
    YSynchronizer& lock_;
    YMIDIResetSettings settings_;
};
