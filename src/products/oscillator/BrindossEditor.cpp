#include "products/oscillator/BrindossEditor.h"

BrindossEditor::BrindossEditor(YEditorContext& context) : YProductEditor(context)
{
}
