#include "products/pitch/IlderockEditor.h"

IlderockEditor::IlderockEditor(YEditorContext& context) : YProductEditor(context)
{
}
