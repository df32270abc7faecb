#include "products/vibrato/KestlinEditor.h"

KestlinEditor::KestlinEditor(YEditorContext& context) : YModulationEditor(context)
{
}
