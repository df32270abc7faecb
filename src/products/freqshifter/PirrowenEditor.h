#pragma once

#include "core/events/YEventTarget.h"
#include "plugin/core/editor/YProductEditor.h"

/// The frequency shifter's face beside its parameters and its oscillator's shape editor: a button in the caption of
/// the "Synchronization" group that takes the synced feedback delay over into "Feedback delay", so that the shifter
/// may go on unsynced from where the tempo left it.
class PirrowenEditor final : public YProductEditor, public YEventTarget
{
public:
    explicit PirrowenEditor(YEditorContext& context);

    void DescribePanel(YPanelLayout& layout) const override;

    void CreateControls(YControl& container) override;

    /// What the button does: "Feedback delay" becomes the delay that the processing now uses, within its range, and
    /// the host hears of it.
    void SetFeedbackDelayFromSync();
};
