#include "products/equalizer/TolvanetEditor.h"

TolvanetEditor::TolvanetEditor(YEditorContext& context) : YProductEditor(context)
{
}
