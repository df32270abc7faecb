/*
 * Asks for a file and passes the control's window to GenerateDocumentation(). The control can be
 * destroyed while a dialog waits, so `watched` is consulted before each further use of it.
 */
#include "gui/dialogs/documentation/DocumentationDialog.h"

#include "data/files/YFile.h"
#include "gui/dialogs/documentation/GenerateDocumentation.h"
#include "gui/dialogs/files/YFileDialog.h"
#include "gui/window/control/YOwnerWatch.h"

YModalValue AskAndGenerateDocumentation(YControl& control)
{
    const YFileFilterList filters{YFileFilter("HTM files", "htm")};
    const YOwnerWatch watched(&control);
    YFileDialog dialog("generatedocumentation", YFileDialog::Mode::Save, "Generate documentation", &filters, {});
    // A folder that cannot be shown is told in a box, in whose loop the control may go.
    static_cast<void>(dialog.SetPath(YFile::GetSystemPath(YFile::SystemPath::UserDocuments)));
    if (watched.HasGone())
        return YModalValue::Gone;
    const YModalValue chosen = dialog.ShowModal(&control);
    if (chosen != YModalValue::Ok || watched.HasGone())
        return watched.Answer(chosen);
    // A failed write shows a box that waits as well, so this answer also goes through `watched`.
    const bool written = GenerateDocumentation(control.GetWindow(), dialog.GetFilePath());
    return watched.Answer(written ? YModalValue::Ok : YModalValue::Cancel);
}
