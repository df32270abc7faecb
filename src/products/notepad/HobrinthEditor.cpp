#include "products/notepad/HobrinthEditor.h"

HobrinthEditor::HobrinthEditor(YEditorContext& context) : YProductEditor(context)
{
}
