#pragma once

#include "plugin/core/automation/YAutomationAdapter.h"
#include "plugin/core/automation/YParameterView.h"

/// The automation adapter that an effect brings for a composite value of its own (YSpecialParameterKind::OwnAdapter),
/// such as the equalizer's bands or the pitch corrector's scale. A change that it has asked the editor to show
/// (NeedUpdateEditor()) reaches the editor as every other special parameter's does: through the effect's parameter
/// view, which tells the followers of the value's handle on the user-interface thread.
class YSpecialParameterAdapter : public YAutomationAdapter
{
public:
    using YAutomationAdapter::YAutomationAdapter;

    /// Shows the value anew in the view, if there is one. User-interface thread.
    void UpdateEditor() override { editorView.Refresh(); }

    /// Where the editor follows the value; the plug-in sets it when it adds the adapter.
    YSpecialParameterView editorView;
};
