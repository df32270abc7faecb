#include "products/compressor/HaldeenEditor.h"

HaldeenEditor::HaldeenEditor(YEditorContext& context) : YProductEditor(context)
{
}
