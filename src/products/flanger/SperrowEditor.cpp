#include "products/flanger/SperrowEditor.h"

SperrowEditor::SperrowEditor(YEditorContext& context) : YProductEditor(context)
{
}
