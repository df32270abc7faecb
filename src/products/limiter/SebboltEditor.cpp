#include "products/limiter/SebboltEditor.h"

SebboltEditor::SebboltEditor(YEditorContext& context) : YProductEditor(context)
{
}
