#include "products/waveshaper/OndrevelEditor.h"

OndrevelEditor::OndrevelEditor(YEditorContext& context) : YProductEditor(context)
{
}
