#include "products/utility/OrvanelEditor.h"

OrvanelEditor::OrvanelEditor(YEditorContext& context) : YProductEditor(context)
{
}
