#include "products/tremolo/CorvashEditor.h"

CorvashEditor::CorvashEditor(YEditorContext& context) : YProductEditor(context)
{
}
