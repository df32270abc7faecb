/*
 * Runs a dialog modally and calls `restore` unless it ended with OK or was destroyed meanwhile.
 */
#include "gui/editors/dialogs/EditingDialog.h"

#include "gui/window/control/YControlPointer.h"

YModalValue ShowEditingDialog(YControl& dialog, YControl* owner, const std::function<void()>& restore)
{
    const YControlPointer alive(&dialog);
    // The qualified call skips the dialog's own ShowModal() override, which would lead back here
    // without end.
    const YModalValue result = dialog.YControl::ShowModal(owner);
    if (result != YModalValue::Ok && alive)
        restore();
    return result;
}
