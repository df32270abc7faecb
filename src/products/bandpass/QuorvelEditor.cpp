#include "products/bandpass/QuorvelEditor.h"

QuorvelEditor::QuorvelEditor(YEditorContext& context) : YProductEditor(context)
{
}
