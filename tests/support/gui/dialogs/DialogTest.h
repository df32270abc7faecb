#pragma once

#include "data/files/FileNames.h"
#include "data/files/YFile.h"
#include "gui/controls/YControlContent.h"
#include "gui/controls/edit/YEdit.h"
#include "gui/dialogs/InstallDialogs.h"
#include "gui/dialogs/files/YFileSelector.h"
#include "support/gui/styles/StyledTest.h"

/// The real look with the real dialogs, and a user who answers them.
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

    /// Has the next file dialog go to the file's folder and take the file: a typed name when saving, the entry of the
    /// list when loading.
    void WillChoose(const YString& file, bool saving)
    {
        WhenWaiting([this, file, saving] {
            auto& path = Find<YEdit>(ActiveWindow(), "path");
            path.SetText(YFile::ExtractPath(file));
            path.SetFocus();
            PressKey(YKey::Enter);
            const YString name = GetFileName(file);
            if (saving)
                Find<YEdit>(ActiveWindow(), "filename").SetText(name);
            else
                Find<YFileSelector>(ActiveWindow(), "fileselector").SelectFile(name);
            Click(Find(ActiveWindow(), "ok"));
        });
    }
};
