#pragma once

#include "core/events/YEventTarget.h"
#include "gui/window/control/YControlPointer.h"

class YADSREditor;
class YControl;
class YEnvelopeGraph;
class YGraphEditor;
class YSignalGeneratorEditor;
class YSpecialParameterHandle;
struct YSpecialEdit;

/// Ties a control that edits a composite value to the value's handle, for as long as the attachment lives: every edit
/// that the control reports goes through the handle, and every change that the handle reports from elsewhere is shown
/// in the control. Whoever owns the control owns the attachment beside it; destroying either ends
/// the tie, and nothing else needs to be undone. The handle must outlive the attachment.
///
/// User-interface thread only.
class YSpecialParameterAttachment final : public YEventTarget
{
public:
    /// A signal generator's editor: each group of settings that it reports changed is sent by itself.
    YSpecialParameterAttachment(YSpecialParameterHandle& handle, YSignalGeneratorEditor& editor);

    /// An ADSR's editor: any edit sends every setting.
    YSpecialParameterAttachment(YSpecialParameterHandle& handle, YADSREditor& editor);

    /// An envelope that `graph` draws in `editor`: any edit of the points sends every setting, and a change from
    /// elsewhere tells the graph's listeners and repaints it. The user's drag goes on through such a change unless it
    /// leaves the drag's points elsewhere in the list (see YEnvelopePointEditor::FollowChange()).
    YSpecialParameterAttachment(YSpecialParameterHandle& handle, YGraphEditor& editor, YEnvelopeGraph& graph);

    YSpecialParameterAttachment(const YSpecialParameterAttachment&) = delete;
    YSpecialParameterAttachment& operator=(const YSpecialParameterAttachment&) = delete;

    /// The attached control; null once it has gone.
    YControl* GetControl() const noexcept { return control_.Get(); }

private:
    /// Passes the control's edit on, without showing it back to the control.
    void Report(YSpecialParameterHandle& handle, const YSpecialEdit& edit);

    /// Whether a change that the handle reports is to be shown: the control exists, and did not make it.
    bool Follows() const noexcept;

    YControlPointer control_;
    bool reporting_ = false;
};
