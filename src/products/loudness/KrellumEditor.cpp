#include "products/loudness/KrellumEditor.h"

KrellumEditor::KrellumEditor(YEditorContext& context) : YProductEditor(context)
{
}
