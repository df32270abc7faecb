#include "products/scope/VaddickEditor.h"

VaddickEditor::VaddickEditor(YEditorContext& context) : YProductEditor(context)
{
}
