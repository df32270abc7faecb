#include "products/ringmodulator/TassebryEditor.h"

TassebryEditor::TassebryEditor(YEditorContext& context) : YProductEditor(context)
{
}
