#include "products/tremolo/CorvashEditor.h"

CorvashEditor::CorvashEditor(YEditorContext& context) : YModulationEditor(context)
{
}
