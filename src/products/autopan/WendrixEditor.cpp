#include "products/autopan/WendrixEditor.h"

WendrixEditor::WendrixEditor(YEditorContext& context) : YModulationEditor(context)
{
}
