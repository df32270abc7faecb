#include "products/noise/FelzarinEditor.h"

FelzarinEditor::FelzarinEditor(YEditorContext& context) : YProductEditor(context)
{
}
