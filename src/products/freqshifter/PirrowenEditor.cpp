#include "products/freqshifter/PirrowenEditor.h"

PirrowenEditor::PirrowenEditor(YEditorContext& context) : YProductEditor(context)
{
}
