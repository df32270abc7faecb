#pragma once

#include "plugin/core/editor/YProductEditor.h"

/// The editor of the test-tone oscillator, beside its effect class. The shared frame gives it the caption row, the
/// "UserControls" row and the parameter panel, which shows every parameter; what the product shows beyond them goes
/// here: controls in CreateControls(), what the audio side publishes read in OnIdle(), and each window it opens held in
/// a member.
class BrindossEditor final : public YProductEditor
{
public:
    explicit BrindossEditor(YEditorContext& context);

    void DescribePanel(YPanelLayout& layout) const override;
    void CreateControls(YControl& container) override;
};
