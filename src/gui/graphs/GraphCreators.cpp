/*
 * Maps the XML element "grapheditor" to YGraphEditor in the loader.
 */
#include "gui/graphs/GraphCreators.h"

#include "gui/graphs/editor/YGraphEditor.h"
#include "gui/window/loader/YXmlLoader.h"

void RegisterGraphCreators()
{
    YControl::YXmlLoader::AddCreator<YGraphEditor>("grapheditor");
}
