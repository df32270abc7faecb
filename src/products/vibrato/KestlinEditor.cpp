#include "products/vibrato/KestlinEditor.h"

KestlinEditor::KestlinEditor(YEditorContext& context) : YProductEditor(context)
{
}
