#include "gui/dialogs/documentation/DocumentationDialog.h"

#include "data/files/YFile.h"
#include "gui/dialogs/documentation/GenerateDocumentation.h"
#include "gui/dialogs/files/YFileDialog.h"
#include "gui/window/control/YControlPointer.h"

void AskAndGenerateDocumentation(YControl& control)
{
    const YFileFilterList filters{YFileFilter("HTM files", "htm")};
    const YControlPointer watched(&control);
    YFileDialog dialog("generatedocumentation", YFileDialog::Mode::Save, "Generate documentation", &filters, {});
    dialog.SetPath(YFile::GetSystemPath(YFile::SystemPath::UserDocuments));
    if (dialog.ShowModal(&control) != YModalValue::Ok || !watched)
        return;
    static_cast<void>(GenerateDocumentation(control.GetWindow(), dialog.GetFilePath()));
}
