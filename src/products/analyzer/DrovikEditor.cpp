#include "products/analyzer/DrovikEditor.h"

DrovikEditor::DrovikEditor(YEditorContext& context) : YProductEditor(context)
{
}
