/*
 * Writes the settings shared by the numbered editors straight into the window it is given, and
 * keeps no state itself.
 */
#include "plugin/modulators/editor/NumberedEditorWindow.h"

#include "data/module/YModule.h"
#include "gui/window/control/YWindow.h"

void SetUpNumberedEditorWindow(YWindow& window, int minimalWidth, const char* topic)
{
    window.captionType = YCaptionType::Normal;
    window.minimalClientSize.width = minimalWidth;
    // Without a module there is no documentation to load, and the window's help stays untouched.
    if (YModule* module = YModule::TryGet())
        window.SetHelp(module->LoadDocumentation(topic));
}
