#pragma once

#include "gui/controls/YControlContent.h"
#include "gui/dialogs/InstallDialogs.h"
#include "support/gui/styles/StyledTest.h"

/// The real look with the real dialogs.
class DialogTest : public StyledTest
{
protected:
    DialogTest() { InstallDialogs(windows.popups); }

    /// What a control of the active window says.
    YString TextOf(const YString& name) const
    {
        return Find<YControlContent>(ActiveWindow(), name).GetContent().GetText();
    }

    /// Has the user click a button of the next modal window.
    void WillClick(const YString& name)
    {
        WhenWaiting([this, name] { Click(Find(ActiveWindow(), name)); });
    }
};
