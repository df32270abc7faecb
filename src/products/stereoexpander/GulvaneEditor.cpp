#include "products/stereoexpander/GulvaneEditor.h"

GulvaneEditor::GulvaneEditor(YEditorContext& context) : YProductEditor(context)
{
}
