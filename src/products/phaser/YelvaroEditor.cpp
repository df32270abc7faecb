#include "products/phaser/YelvaroEditor.h"

YelvaroEditor::YelvaroEditor(YEditorContext& context) : YModulationEditor(context)
{
}
