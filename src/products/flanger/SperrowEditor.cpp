#include "products/flanger/SperrowEditor.h"

SperrowEditor::SperrowEditor(YEditorContext& context) : YModulationEditor(context)
{
}
