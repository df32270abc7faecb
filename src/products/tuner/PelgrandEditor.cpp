#include "products/tuner/PelgrandEditor.h"

PelgrandEditor::PelgrandEditor(YEditorContext& context) : YProductEditor(context)
{
}
